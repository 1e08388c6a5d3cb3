// What the X server says of this program's windows, asked over Qt's own connection to it
// (the xcb platform): whether a window manager runs on the display, and whether a window is
// on the screen as the window manager shows it, not only as Qt believes it shown.
#pragma once

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace testsupport {

class XWindowState {
public:
    // Null when the program does not run on an X server.
    static xcb_connection_t *connection() {
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 ? x11->connection() : nullptr;
    }

    // A window manager announces itself on the root window (_NET_SUPPORTING_WM_CHECK).
    static bool windowManagerRunning() {
        xcb_connection_t *c = connection();
        if (!c) return false;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        return propertyValue(c, root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) != 0;
    }

    // The window manager has taken the window in (its WM_STATE is NormalState) and the X server
    // has it mapped with all its ancestors, the manager's frame among them: it is on the screen.
    static bool shownByWindowManager(const QWindow *window) {
        xcb_connection_t *c = connection();
        if (!c || !window) return false;
        const auto id = xcb_window_t(window->winId());
        xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        constexpr std::uint32_t NormalState = 1;
        return viewable && propertyValue(c, id, "WM_STATE", XCB_GET_PROPERTY_TYPE_ANY) == NormalState;
    }

private:
    // The first 32-bit item of a window's property; 0 when it has none.
    static std::uint32_t propertyValue(xcb_connection_t *c, xcb_window_t window, const char *name, xcb_atom_t type) {
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::uint16_t(std::strlen(name)), name), nullptr);
        if (!atom) return 0;
        const xcb_atom_t property = atom->atom;
        std::free(atom);
        if (property == XCB_ATOM_NONE) return 0;
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1), nullptr);
        std::uint32_t value = 0;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            std::memcpy(&value, xcb_get_property_value(reply), sizeof value);
        std::free(reply);
        return value;
    }
};

}  // namespace testsupport
