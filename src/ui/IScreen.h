/*
 * Declares the calls for opening and closing a screen and the callbacks it holds for them.
 */
#pragma once
#include <functional>

namespace tagalong {

// What the screen manager asks of a screen.
class IScreen {
public:
    using Callback = std::function<void()>;

    virtual const Callback& OpenScreenEvent() const = 0;
    virtual void SetOpenScreenEvent(Callback callback) = 0;
    virtual const Callback& CloseScreenEvent() const = 0;
    virtual void SetCloseScreenEvent(Callback callback) = 0;
    virtual void Initialize() = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual bool IsScreenOpened() const = 0;

protected:
    // Protected and not virtual, so a screen cannot be deleted through an IScreen pointer.
    ~IScreen() = default;
};

}  // namespace tagalong
