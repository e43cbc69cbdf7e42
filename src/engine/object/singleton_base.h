#pragma once

#include "engine/object/component.h"

namespace Engine {

// The base of every process-wide component. Each concrete T has its own pair of statics: the one
// `instance` (each class decides when to set it) and `isShuttingDown`, set when the application
// quits or an object of T is destroyed. A class that overrides OnDestroy without calling this
// one's keeps the flag for quitting only.
template <class T>
class SingletonBase : public Component {
public:
    static inline T* instance = nullptr;
    static inline bool isShuttingDown = false;

    void OnApplicationQuit() override { isShuttingDown = true; }
    void OnDestroy() override {
        isShuttingDown = true;
        Forget();
    }

    // Back to the state of a process that never had a T (a new app run in the same process).
    static void ResetStatics() {
        instance = nullptr;
        isShuttingDown = false;
    }

protected:
    // The instance pointer must not outlive the object it points to.
    void Forget() {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }
};

}  // namespace Engine
