// What the page's main thread did, from a Chrome trace: the top-level tasks of the page's renderer
// main thread, and of them the animation frames, split into those that painted the canvas and
// those that did not.
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'toplevel', 'blink.user_timing'];

export async function startTrace(cdp) {
  const events = [];
  cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  await cdp.send('Tracing.start', {
    transferMode: 'ReportEvents',
    traceConfig: { includedCategories: CATEGORIES, excludedCategories: ['*'] },
  });
  return {
    async stop() {
      const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
      await cdp.send('Tracing.end');
      await complete;
      return analyse(events);
    },
  };
}

function analyse(events) {
  // The page's renderer main thread is the one that runs its animation frames.
  const frames = events.filter((e) => e.name === 'FireAnimationFrame');
  const thread = frames.length ? { pid: frames[0].pid, tid: frames[0].tid } : null;
  const own = thread ? events.filter((e) => e.pid === thread.pid && e.tid === thread.tid) : [];
  const tasks = own.filter((e) => e.name === 'RunTask' && e.ph === 'X' && e.dur !== undefined);
  const inside = (task, names) =>
    own.some((e) => names.includes(e.name) && e.ts >= task.ts && e.ts < task.ts + task.dur);
  const ms = (task) => task.dur / 1000;
  const frameTasks = tasks.filter((task) => inside(task, ['FireAnimationFrame']));
  // A frame whose canvas changed is painted and rastered by the compositor's steps in the same task.
  const painted = frameTasks.filter((task) => inside(task, ['Paint', 'PaintImage', 'RasterTask', 'UpdateLayer']));
  const unchanged = frameTasks.filter((task) => !painted.includes(task));
  const span = tasks.length ? (Math.max(...tasks.map((t) => t.ts + t.dur)) - Math.min(...tasks.map((t) => t.ts))) / 1000 : 0;
  return {
    busy: tasks.reduce((sum, t) => sum + ms(t), 0),
    span,
    tasks: tasks.map(ms),
    painted: painted.map(ms),
    unchanged: unchanged.map(ms),
  };
}
