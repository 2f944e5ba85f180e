#include "Program/ServerFront/HttpServerLoop.h"

#include <algorithm>
#include <chrono>
#include <memory>

bool FHttpServerLoop::Start(const FOptions& Options)
{
	if (Thread.joinable())
	{
		return IsListening();
	}
	Address = Options.Address;
	Server.set_tcp_nodelay(true);
	Server.set_read_timeout(Options.ReadTimeoutMs / 1000, (Options.ReadTimeoutMs % 1000) * 1000);
	Server.set_write_timeout(Options.WriteTimeoutMs / 1000, (Options.WriteTimeoutMs % 1000) * 1000);
	Server.set_keep_alive_timeout(std::max(1, Options.KeepAliveTimeoutMs / 1000));
	if (Options.MaxBodyBytes > 0)
	{
		Server.set_payload_max_length(Options.MaxBodyBytes);
	}
	if (Options.Threads > 0)
	{
		const size_t Threads = size_t(Options.Threads);
		Server.new_task_queue = [Threads] { return new httplib::ThreadPool(Threads); };
	}
	Port = Options.Port == 0 ? Server.bind_to_any_port(Address) : (Server.bind_to_port(Address, Options.Port) ? Options.Port : -1);
	if (Port <= 0)
	{
		Port = -1;
		bEnded = true;
		return false;
	}
	bEnded = false;
	Thread = std::thread([this] {
		Server.listen_after_bind();
		bEnded = true;
	});
	for (int Waited = 0; Waited < 2000 && !Server.is_running() && !bEnded; ++Waited)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return IsListening();
}

void FHttpServerLoop::Stop()
{
	if (!Thread.joinable())
	{
		return;
	}
	// The library closes the listening socket, lets its workers finish what they took, and then
	// its listen call returns.
	Server.stop();
	Thread.join();
	bEnded = true;
}
