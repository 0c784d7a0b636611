#pragma once

#include <QtGlobal>
#include <utility>

namespace lumivesta {

/// Owns a long-lived object and makes a shared property point to it for as long as it lives.
template <typename T>
class Service {
public:
    template <typename... Arguments>
    explicit Service(T*& property, Arguments&&... arguments)
        : m_property(property), m_object(std::forward<Arguments>(arguments)...)
    {
        m_property = &m_object;
    }

    ~Service() { m_property = nullptr; }
    Q_DISABLE_COPY_MOVE(Service)

    T* operator->() { return &m_object; }

private:
    T*& m_property;
    T m_object;
};

}  // namespace lumivesta
