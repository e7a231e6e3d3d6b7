#pragma once
// Temporary values written into the unit record for one what-if run, put back
// on every way out of the scope (return, early return, exception).
#include <cstddef>
#include <cstdint>
#include <utility>

namespace zolt {

//! Remembers record fields before a what-if run writes them and restores them,
//! in reverse order, when it goes out of scope.  Fixed storage: at most N fields.
template <std::size_t N>
class WhatIfValues {
public:
    WhatIfValues() = default;
    WhatIfValues(const WhatIfValues&) = delete;
    WhatIfValues& operator=(const WhatIfValues&) = delete;
    ~WhatIfValues() { Restore(); }

    //! Keeps the value now in `field` (a field kept twice comes back as it was
    //! the first time).
    void Keep(float& field) { Add(Slot{&field, nullptr, nullptr, field, 0, 0}); }
    void Keep(std::int32_t& field) { Add(Slot{nullptr, &field, nullptr, 0, field, 0}); }
    void Keep(std::int16_t& field) { Add(Slot{nullptr, nullptr, &field, 0, 0, field}); }
    //! Keeps the field, then writes the what-if value into it.
    template <class T, class V>
    void Set(T& field, V value)
    {
        Keep(field);
        field = static_cast<T>(value);
    }

    //! Puts every kept value back now (nothing is left to restore afterwards).
    void Restore()
    {
        while (m_count > 0) {
            const Slot& s = m_slots[--m_count];
            if (s.f)
                *s.f = s.fOld;
            else if (s.i32)
                *s.i32 = s.i32Old;
            else if (s.i16)
                *s.i16 = s.i16Old;
        }
    }

private:
    struct Slot {
        float* f;
        std::int32_t* i32;
        std::int16_t* i16;
        float fOld;
        std::int32_t i32Old;
        std::int16_t i16Old;
    };
    void Add(const Slot& s)
    {
        if (m_count < N)
            m_slots[m_count++] = s;
    }
    Slot m_slots[N]{};
    std::size_t m_count = 0;
};

//! Runs an action when the scope ends, however it ends.
template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F f) : m_f(std::move(f)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { m_f(); }

private:
    F m_f;
};

} // namespace zolt
