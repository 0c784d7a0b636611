#pragma once

#include "ui/controls/anchors.h"

#include <QPointer>
#include <memory>

namespace lumivesta {

/// A group of controls that is laid out at a design size and then embedded in a window or in another panel.
class Panel : public QWidget {
    Q_OBJECT

public:
    explicit Panel(QSize designSize, QWidget* parent = nullptr);

    /// Shows the panel at a rectangle of its host.
    void embed(QWidget* host, QRect rect, Anchors anchors = Anchor::All);

    /// Runs the close handlers of the panel and of the panels inside it, once, and takes it off the screen.
    /// It is deleted later, so a panel may close itself from its own click handler.
    void closePanel();

    bool isClosed() const { return !m_lifetime; }

    /// Dies the moment the panel closes: the context for signals from the engine, and the owner of timers and requests.
    QObject* lifetime() const { return m_lifetime.get(); }

protected:
    /// The last chance to commit what the user has changed. Also runs at quit.
    virtual void closing() {}

private:
    std::unique_ptr<QObject> m_lifetime = std::make_unique<QObject>();
    bool m_closing = false;
};

/// Closes the panels that lie in a widget.
void closePanelsIn(QWidget* host);

/// Points to a panel for as long as it is open.
template <typename T>
class PanelPointer {
public:
    PanelPointer& operator=(T* panel)
    {
        m_panel = panel;
        return *this;
    }

    T* get() const { return m_panel && !m_panel->isClosed() ? m_panel.data() : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Does nothing when no panel is open.
    void close() const
    {
        if (T* panel = get())
            panel->closePanel();
    }

private:
    QPointer<T> m_panel;
};

}  // namespace lumivesta
