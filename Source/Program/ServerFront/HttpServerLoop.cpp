#include "Program/ServerFront/HttpServerLoop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace
{
	using FClock = std::chrono::steady_clock;

	// A connection's socket as the library reads and writes it, with the whole-request deadline.
	class FDeadlineStream final : public httplib::Stream
	{
	public:
		FDeadlineStream(socket_t InSock, const std::string& InPeer, int InPeerPort, int InReadTimeoutMs, int InWriteTimeoutMs)
			: Sock(InSock), Peer(InPeer), PeerPort(InPeerPort), ReadTimeoutMs(InReadTimeoutMs), WriteTimeoutMs(InWriteTimeoutMs)
		{
		}

		// The next request's reads must all be done by the deadline (none: only the read time-out).
		void StartRequest(int DeadlineMs)
		{
			bHasDeadline = DeadlineMs > 0;
			Deadline = FClock::now() + std::chrono::milliseconds(DeadlineMs);
			bPassedDeadline = false;
		}
		bool PassedDeadline() const { return bPassedDeadline; }
		bool HasBuffered() const { return Offset < Filled; }

		bool is_readable() const override
		{
			if (HasBuffered())
			{
				return true;
			}
			auto Limit = FClock::now() + std::chrono::milliseconds(ReadTimeoutMs);
			const bool bDeadlineFirst = bHasDeadline && Deadline < Limit;
			if (bDeadlineFirst)
			{
				Limit = Deadline;
			}
			if (WaitFor(POLLIN, Limit))
			{
				return true;
			}
			bPassedDeadline = bDeadlineFirst;
			return false;
		}
		bool is_writable() const override { return WaitFor(POLLOUT, FClock::now() + std::chrono::milliseconds(WriteTimeoutMs)); }

		ssize_t read(char* Ptr, size_t Size) override
		{
			if (HasBuffered())
			{
				const size_t Taken = std::min(Size, Filled - Offset);
				std::memcpy(Ptr, Buffer.data() + Offset, Taken);
				Offset += Taken;
				return ssize_t(Taken);
			}
			if (!is_readable())
			{
				return -1;
			}
			Offset = Filled = 0;
			if (Size >= Buffer.size())
			{
				return Receive(Ptr, Size);
			}
			// The library reads its lines a byte at a time: take what is there at once.
			const ssize_t Got = Receive(Buffer.data(), Buffer.size());
			if (Got <= 0)
			{
				return Got;
			}
			const size_t Taken = std::min(Size, size_t(Got));
			std::memcpy(Ptr, Buffer.data(), Taken);
			Offset = Taken;
			Filled = size_t(Got);
			return ssize_t(Taken);
		}
		ssize_t write(const char* Ptr, size_t Size) override
		{
			if (!is_writable())
			{
				return -1;
			}
			ssize_t Sent = 0;
			do
			{
				Sent = ::send(Sock, Ptr, Size, MSG_NOSIGNAL);
			} while (Sent < 0 && errno == EINTR);
			return Sent;
		}
		void get_remote_ip_and_port(std::string& Ip, int& Port) const override
		{
			Ip = Peer;
			Port = PeerPort;
		}
		void get_local_ip_and_port(std::string& Ip, int& Port) const override
		{
			sockaddr_storage Local{};
			socklen_t Len = sizeof(Local);
			Ip.clear();
			Port = 0;
			if (getsockname(Sock, reinterpret_cast<sockaddr*>(&Local), &Len) == 0)
			{
				Describe(Local, Ip, Port);
			}
		}
		socket_t socket() const override { return Sock; }

		static void Describe(const sockaddr_storage& Address, std::string& Ip, int& Port)
		{
			char Text[INET6_ADDRSTRLEN] = {};
			if (Address.ss_family == AF_INET)
			{
				const auto& V4 = reinterpret_cast<const sockaddr_in&>(Address);
				inet_ntop(AF_INET, &V4.sin_addr, Text, sizeof(Text));
				Port = ntohs(V4.sin_port);
			}
			else if (Address.ss_family == AF_INET6)
			{
				const auto& V6 = reinterpret_cast<const sockaddr_in6&>(Address);
				inet_ntop(AF_INET6, &V6.sin6_addr, Text, sizeof(Text));
				Port = ntohs(V6.sin6_port);
			}
			Ip = Text;
		}

	private:
		// Whether the socket is ready for Events before Limit.
		bool WaitFor(short Events, FClock::time_point Limit) const
		{
			for (;;)
			{
				const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Limit - FClock::now()).count();
				if (Left <= 0)
				{
					return false;
				}
				pollfd Poll{Sock, Events, 0};
				const int Ready = ::poll(&Poll, 1, int(std::min<long long>(Left, 1000 * 60)));
				if (Ready > 0)
				{
					return true;
				}
				if (Ready < 0 && errno != EINTR)
				{
					return false;
				}
			}
		}
		ssize_t Receive(char* Ptr, size_t Size)
		{
			ssize_t Got = 0;
			do
			{
				Got = ::recv(Sock, Ptr, Size, 0);
			} while (Got < 0 && errno == EINTR);
			return Got;
		}

		socket_t Sock;
		std::string Peer;
		int PeerPort = 0;
		int ReadTimeoutMs;
		int WriteTimeoutMs;
		bool bHasDeadline = false;
		FClock::time_point Deadline;
		mutable bool bPassedDeadline = false;
		std::array<char, 4096> Buffer{};
		size_t Offset = 0;
		size_t Filled = 0;
	};
}

// The library's server with the connections' loop of its own: the library still reads, routes and
// answers each request (process_request); the loop decides which connections are served and for how long.
class FHttpServerLoop::FGuardedServer final : public httplib::Server
{
public:
	FOptions Options;
	std::atomic<int64_t> Refused = 0;
	std::atomic<int64_t> Dropped = 0;

	// The library listens 5 deep; the system's own bound instead.
	void DeepenListenQueue()
	{
		if (svr_sock_ != INVALID_SOCKET)
		{
			::listen(svr_sock_, SOMAXCONN);
		}
	}

private:
	bool process_and_close_socket(socket_t Sock) override
	{
		sockaddr_storage Remote{};
		socklen_t Len = sizeof(Remote);
		std::string Peer;
		int PeerPort = 0;
		if (getpeername(Sock, reinterpret_cast<sockaddr*>(&Remote), &Len) == 0)
		{
			FDeadlineStream::Describe(Remote, Peer, PeerPort);
		}
		bool bServed = false;
		const EAdmission Admission = Admit(Peer);
		if (Admission == EAdmission::Refused)
		{
			++Refused;
			static constexpr char Busy[] = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
			// Never waits: a client that reads nothing gets nothing.
			[[maybe_unused]] const ssize_t Sent = ::send(Sock, Busy, sizeof(Busy) - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
			Tell(Peer, "connections");
		}
		else
		{
			bServed = Serve(Sock, Peer, PeerPort, Admission == EAdmission::Brief);
			Release(Peer);
		}
		::shutdown(Sock, SHUT_RDWR);
		::close(Sock);
		return bServed;
	}

	// The kept-alive requests of one connection, each read by its deadline; a brief connection's
	// one request by the brief deadline.
	bool Serve(socket_t Sock, const std::string& Peer, int PeerPort, bool bBrief)
	{
		FDeadlineStream Stream(Sock, Peer, PeerPort, std::max(1, Options.ReadTimeoutMs), std::max(1, Options.WriteTimeoutMs));
		const int BriefMs = std::max(1, Options.RequestDeadlineMs > 0 ? std::min(Options.BriefRequestMs, Options.RequestDeadlineMs) : Options.BriefRequestMs);
		const int DeadlineMs = bBrief ? BriefMs : Options.RequestDeadlineMs;
		const int WaitMs = bBrief ? std::min(BriefMs, Options.KeepAliveTimeoutMs) : Options.KeepAliveTimeoutMs;
		bool bServed = false;
		for (size_t Left = bBrief ? 1 : std::max<size_t>(1, keep_alive_max_count_); Left > 0; --Left)
		{
			if (!WaitForRequest(Stream, WaitMs))
			{
				// A kept-alive connection's idle end is ordinary; a brief one that sent nothing is told of.
				if (bBrief && svr_sock_ != INVALID_SOCKET)
				{
					Tell(Peer, "idle");
				}
				break;
			}
			Stream.StartRequest(DeadlineMs);
			bool bClosed = false;
			bServed = process_request(Stream, Left == 1, bClosed, nullptr);
			if (Stream.PassedDeadline())
			{
				++Dropped;
				Tell(Peer, "deadline");
				return false;
			}
			if (!bServed || bClosed)
			{
				break;
			}
		}
		return bServed;
	}

	// Waits (up to WaitMs) for a request's first byte; false at the stop.
	bool WaitForRequest(FDeadlineStream& Stream, int WaitMs) const
	{
		if (Stream.HasBuffered())
		{
			return svr_sock_ != INVALID_SOCKET;
		}
		const auto Limit = FClock::now() + std::chrono::milliseconds(std::max(1, WaitMs));
		while (svr_sock_ != INVALID_SOCKET && FClock::now() < Limit)
		{
			pollfd Poll{Stream.socket(), POLLIN, 0};
			const int Ready = ::poll(&Poll, 1, 50);
			if (Ready > 0)
			{
				return true;
			}
			if (Ready < 0 && errno != EINTR)
			{
				return false;
			}
		}
		return false;
	}

	enum class EAdmission
	{
		Held,
		Brief,
		Refused,
	};
	bool CountsAddresses() const { return Options.MaxConnectionsPerAddress > 0 || Options.HeldConnectionsPerAddress > 0; }

	EAdmission Admit(const std::string& Peer)
	{
		if (!CountsAddresses())
		{
			return EAdmission::Held;
		}
		std::lock_guard<std::mutex> Lock(HeldMutex);
		int& Count = Held[Peer];
		if (Options.MaxConnectionsPerAddress > 0 && Count >= Options.MaxConnectionsPerAddress)
		{
			if (Count == 0)
			{
				Held.erase(Peer);
			}
			return EAdmission::Refused;
		}
		++Count;
		return Options.HeldConnectionsPerAddress > 0 && Count > Options.HeldConnectionsPerAddress ? EAdmission::Brief : EAdmission::Held;
	}
	void Release(const std::string& Peer)
	{
		if (!CountsAddresses())
		{
			return;
		}
		std::lock_guard<std::mutex> Lock(HeldMutex);
		if (const auto Found = Held.find(Peer); Found != Held.end() && --Found->second <= 0)
		{
			Held.erase(Found);
		}
	}
	void Tell(const std::string& Peer, const char* Why) const
	{
		if (Options.OnDropped)
		{
			Options.OnDropped(Peer, Why);
		}
	}

	std::mutex HeldMutex;
	// Connections held, by client address.
	std::unordered_map<std::string, int> Held;
};

FHttpServerLoop::FHttpServerLoop() : Server(std::make_unique<FGuardedServer>())
{
}

FHttpServerLoop::~FHttpServerLoop()
{
	Stop();
}

httplib::Server& FHttpServerLoop::Routes()
{
	return *Server;
}

int64_t FHttpServerLoop::GetRefusedConnections() const
{
	return Server->Refused;
}

int64_t FHttpServerLoop::GetDroppedRequests() const
{
	return Server->Dropped;
}

bool FHttpServerLoop::Start(const FOptions& Options)
{
	if (Thread.joinable())
	{
		return IsListening();
	}
	Address = Options.Address;
	Server->Options = Options;
	Server->set_tcp_nodelay(true);
	Server->set_read_timeout(Options.ReadTimeoutMs / 1000, (Options.ReadTimeoutMs % 1000) * 1000);
	Server->set_write_timeout(Options.WriteTimeoutMs / 1000, (Options.WriteTimeoutMs % 1000) * 1000);
	Server->set_keep_alive_timeout(std::max(1, Options.KeepAliveTimeoutMs / 1000));
	Server->set_keep_alive_max_count(size_t(std::max(1, Options.KeepAliveMaxRequests)));
	if (Options.MaxBodyBytes > 0)
	{
		Server->set_payload_max_length(Options.MaxBodyBytes);
	}
	if (Options.Threads > 0)
	{
		const size_t Threads = size_t(Options.Threads);
		Server->new_task_queue = [Threads] { return new httplib::ThreadPool(Threads); };
	}
	Port = Options.Port == 0 ? Server->bind_to_any_port(Address) : (Server->bind_to_port(Address, Options.Port) ? Options.Port : -1);
	if (Port <= 0)
	{
		Port = -1;
		bEnded = true;
		return false;
	}
	// Mends lost logins: a crowd connecting at once overflowed the library's 5-deep queue, the
	// system dropped the connections past it, and their whole requests came seconds late.
	Server->DeepenListenQueue();
	bEnded = false;
	Thread = std::thread([this] {
		Server->listen_after_bind();
		bEnded = true;
	});
	for (int Waited = 0; Waited < 2000 && !Server->is_running() && !bEnded; ++Waited)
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
	Server->stop();
	Thread.join();
	bEnded = true;
}
