#pragma once

// The coroutine support header. Emscripten 3.1.6 ships only the experimental header, so the rest of
// the engine names coroutine types through Engine::co.
//
// GCC 12 destroys a temporary argument of a call inside a co_await operand twice
// (`co_await Send(Request{...})` frees the request twice). Name such arguments first:
// `Request request{...}; co_await Send(request);`. Trivial temporaries (NextFrame{}) are safe.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::co
#else
#include <experimental/coroutine>
namespace Engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::co
#endif
