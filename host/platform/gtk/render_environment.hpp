#pragma once
// The environment that keeps the host and its WebKit processes from loading a GL driver they never
// draw with: pages are painted on the CPU (acceleration policy NEVER), yet GDK and WebKit's UI side
// would still open an EGL/GLX display just to ask what the GPU can do, which maps Mesa and its
// libLLVM (about 20 MiB per process under software GL).

#include <gio/gio.h>

namespace tarnel::gtk {

// Sets each variable the user has not set already. Call first thing in main, before any thread
// starts and before the toolkit opens its display; WebKit's processes inherit the result.
void apply_render_environment();

// Takes out of a launch context the variables the host set for itself, so that the programs it
// opens (the default browser) start with the user's own environment.
void strip_render_environment(GAppLaunchContext* context);

}  // namespace tarnel::gtk
