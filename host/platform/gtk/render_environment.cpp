#include "render_environment.hpp"

#include <array>
#include <cstdlib>

namespace tarnel::gtk {
namespace {

struct Variable {
    const char* name;
    const char* value;
};

// All three are needed: any one left out and the UI process opens a GL display after all.
constexpr std::array<Variable, 3> render_variables{{
    // GDK's own GLX setup at display start-up; the window never draws with GL.
    {"GDK_GL", "disable"},
    // WebKit's DMA-BUF presenter checks for EGL; with painting on the CPU the shared-memory
    // path shows the same pixels.
    {"WEBKIT_DISABLE_DMABUF_RENDERER", "1"},
    // The render node WebKit would otherwise ask EGL for, only to hand it to the web process for
    // GPU buffers it never allocates here. No device is named, so none is opened.
    {"WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null"},
}};

std::array<bool, render_variables.size()> set_by_host{};

}  // namespace

void apply_render_environment() {
    for (size_t i = 0; i < render_variables.size(); ++i) {
        const auto& variable = render_variables[i];
        if (std::getenv(variable.name) != nullptr) continue;  // the user's choice stands
        set_by_host[i] = setenv(variable.name, variable.value, 0) == 0;
    }
}

void strip_render_environment(GAppLaunchContext* context) {
    for (size_t i = 0; i < render_variables.size(); ++i) {
        if (set_by_host[i]) g_app_launch_context_unsetenv(context, render_variables[i].name);
    }
}

}  // namespace tarnel::gtk
