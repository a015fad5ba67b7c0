#pragma once

#include <functional>

// The base of everything that can send an event.
class TObject
{
public:
    TObject() = default;
    virtual ~TObject() = default;

    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
};

// An event handler; the sender is the object whose event it is.
using TNotifyEvent = std::function<void(TObject *Sender)>;
