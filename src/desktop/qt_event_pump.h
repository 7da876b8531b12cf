#pragma once

#include "lesson/base/view.h"

namespace lesson {

// Waits for the lesson by running the toolkit's event dispatch on the one UI
// thread: it sleeps in the event dispatcher, never spins.
class QtEventPump : public EventPump {
public:
    std::uint32_t tickCount() override;
    void pumpEvents(int sleepLimitMs) override;
};

} // namespace lesson
