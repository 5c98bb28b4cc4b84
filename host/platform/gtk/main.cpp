// tarnel: the desktop host. Builds its configuration on a thread with a large stack, then runs one
// application instance until the tray's quit.
//
//   tarnel [tarnel://...]     a link is handed to the running instance when there is one
//   --automation              lets a WebDriver session drive the window (tests and benchmarks)

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "asset_table.hpp"
#include "host_app.hpp"
#include "host_config.hpp"
#include "render_environment.hpp"

namespace {

constexpr size_t config_stack_size = 8 * 1024 * 1024;

struct ConfigJob {
    bool automation = false;
    std::optional<tarnel::gtk::HostConfig> config;
    std::string failure;
};

void* build_config(void* data) {
    auto* job = static_cast<ConfigJob*>(data);
    try {
        job->config.emplace(
            tarnel::gtk::HostConfig{tarnel::AssetServer(tarnel::embedded_assets(), "tarnel-app://localhost"),
                                    std::string(tarnel::default_icon_rgba()), job->automation});
    } catch (const std::exception& e) {
        job->failure = e.what();
    } catch (...) {
        job->failure = "unknown failure";
    }
    return nullptr;
}

// Removes the host's own flags, so that the toolkit sees only what it understands.
bool take_flag(int& argc, char** argv, const char* flag) {
    bool found = false;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0) {
            found = true;
        } else {
            argv[out++] = argv[i];
        }
    }
    argv[out] = nullptr;
    argc = out;
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    tarnel::gtk::apply_render_environment();  // before any thread and before the display opens

    ConfigJob job;
    job.automation = take_flag(argc, argv, "--automation");

    pthread_attr_t attributes;
    pthread_t thread;
    if (pthread_attr_init(&attributes) != 0 ||
        pthread_attr_setstacksize(&attributes, config_stack_size) != 0 ||
        pthread_create(&thread, &attributes, &build_config, &job) != 0) {
        std::fprintf(stderr, "tarnel: fatal: cannot create a thread with an 8 MiB stack\n");
        std::abort();
    }
    pthread_attr_destroy(&attributes);
    pthread_join(thread, nullptr);
    if (!job.config) {
        std::fprintf(stderr, "tarnel: building the generated configuration panicked: %s\n",
                     job.failure.c_str());
        return 101;
    }

    tarnel::gtk::HostApp host(std::move(*job.config));
    return host.run(argc, argv);
}
