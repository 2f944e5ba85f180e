// FHttpServerLoop: one cpp-httplib server serving on a thread of its own, for the game server's
// front and the loopback stand-ins of the tests.
//
// Routes are added to Routes() before Start. Start binds the address and port (a port of 0 takes
// one the system picks) and serves until Stop, which stops taking connections and returns once
// the requests under way have been answered. The destructor stops it. Every wait is bounded.
//
// The library parses and answers; the loop owns each connection's socket: a request's headers and
// body must arrive whole within RequestDeadlineMs (a client that trickles a byte now and then is
// dropped all the same). One address's first HeldConnectionsPerAddress connections are served
// with these times; each further one (many players behind one address, or one client holding many
// connections) gets one request, which must arrive whole within BriefRequestMs, and is closed after
// its answer, so that what a slow or idle connection may hold is bounded, not the requests an
// address sends whole. Past MaxConnectionsPerAddress served at once the next ones are answered 503
// and closed at once, so that one address never holds every worker. Connections wait to be taken
// in a queue as deep as the system allows, so that a crowd connecting at once is served, not dropped.
#pragma once

#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class FHttpServerLoop
{
public:
	struct FOptions
	{
		std::string Address = "127.0.0.1";
		// 0: a free port of the system's choice.
		int Port = 0;
		// A client that sends or reads nothing for this long is dropped.
		int ReadTimeoutMs = 3000;
		int WriteTimeoutMs = 3000;
		// How long an idle kept-alive connection stays open.
		int KeepAliveTimeoutMs = 5000;
		// Requests one kept-alive connection carries before it is closed. A game sends one after
		// another on its connection: closing it every few requests makes every client connect
		// again and again, and under load the listening queue (5 deep) drops connections, which the
		// client's system sends again only a second later.
		int KeepAliveMaxRequests = 1000;
		// The whole time a request's headers and body may take from its first byte (0: no bound
		// but the read time-out).
		int RequestDeadlineMs = 0;
		// Connections of one client address served with the times above (0: all of them); its
		// further ones are served one whole request each within BriefRequestMs (or the request
		// deadline, when that is shorter).
		int HeldConnectionsPerAddress = 0;
		int BriefRequestMs = 2000;
		// Connections one client address may have served at once (0: no bound).
		int MaxConnectionsPerAddress = 0;
		// Bodies longer than this are refused with 413 before they are read (0: no limit).
		size_t MaxBodyBytes = 0;
		// Connections served at once (0: the library's default).
		int Threads = 0;
		// Told of each connection refused or dropped ("connections", "deadline", or "idle": a brief
		// one that sent no request in its time), on a worker.
		std::function<void(const std::string& Address, const char* Why)> OnDropped;
	};

	FHttpServerLoop();
	~FHttpServerLoop();
	FHttpServerLoop(const FHttpServerLoop&) = delete;
	FHttpServerLoop& operator=(const FHttpServerLoop&) = delete;

	httplib::Server& Routes();

	// Binds and starts serving; false (with nothing running) when the address cannot be bound.
	bool Start(const FOptions& Options);
	// Stops taking connections and waits (a bounded time) for the requests under way.
	void Stop();

	bool IsListening() const { return Port > 0 && !bEnded; }
	int GetPort() const { return Port; }
	// "http://<address>:<port>".
	std::string GetBaseUrl() const { return "http://" + Address + ":" + std::to_string(Port); }
	// Whether the serving thread has returned (after Stop, or when the server failed).
	bool HasEnded() const { return bEnded; }
	// Connections refused for their address's bound, and requests dropped past their deadline.
	int64_t GetRefusedConnections() const;
	int64_t GetDroppedRequests() const;

	class FGuardedServer;

private:
	std::unique_ptr<FGuardedServer> Server;
	std::thread Thread;
	std::string Address;
	int Port = -1;
	std::atomic<bool> bEnded = false;
};
