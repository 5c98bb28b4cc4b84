#include <csignal>
#include <cstdio>

#include "app/config.hpp"
#include "app/server_app.hpp"

int main(int argc, char** argv) {
    // Block the stop signals before any thread starts, so that only sigwait() sees them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    tarnel::app::Config config;
    if (auto code = tarnel::app::parse_config(argc, argv, config)) return *code;
    return tarnel::app::run_server(config, stop_signals);
}
