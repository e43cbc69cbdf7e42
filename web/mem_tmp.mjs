import { openGame, startBrowser } from './tests/support/browser.js';
import { startServer } from './tests/support/server.js';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
for (const site of process.argv.slice(2)) {
  const server = await startServer({ site });
  const browser = await startBrowser();
  const game = await openGame(browser.context, server.address);
  await game.waitForMainScene();
  await game.finishFirstRunTutorial();
  const mem = () => game.page.evaluate(() => (window.dravikGame.module.HEAP8.length / 1048576).toFixed(1));
  await sleep(8000);
  const idle = await mem();
  await game.click('StartGameText/OnMenuClick');
  await game.click('MENU/OnEnemyToggleClick(false)');
  await game.click('MENU/OnOKButtonClick');
  await game.click('PLAYER_SELECT/OnOKButtonClick');
  await sleep(Number(process.env.GAME_SECONDS || 15) * 1000);
  console.log(site, 'game screen', idle, 'MiB; after the game', await mem(), 'MiB');
  await browser.close(); await server.stop();
}
