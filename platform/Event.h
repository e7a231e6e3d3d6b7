#pragma once
#include <functional>
#include <vector>

namespace zolt {

//! A control event in the style of the desktop forms: any number of handlers,
//! raised in the order they were connected.  Arguments passed by reference
//! (KeyAscii, KeyCode, Cancel) can be changed by a handler, and the control
//! reads the changed value back after the event.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Connect(Handler h) { m_handlers.push_back(std::move(h)); }
    void Disconnect() { m_handlers.clear(); }
    bool Connected() const { return !m_handlers.empty(); }
    //! The number of handlers connected.
    std::size_t Count() const { return m_handlers.size(); }

    void Raise(Args... args) const
    {
        // A handler may connect further handlers; run the ones present now.
        const std::size_t n = m_handlers.size();
        for (std::size_t i = 0; i < n && i < m_handlers.size(); ++i) {
            Handler h = m_handlers[i]; // safe even if a handler connects another
            h(args...);
        }
    }

private:
    std::vector<Handler> m_handlers;
};

} // namespace zolt
