// A loopback port on which nothing listens, for tests of refused connections.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace AwTest
{
	// A port the system handed out for 127.0.0.1, bound once and closed again.
	inline int FindClosedPort()
	{
		const int Sock = socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in Addr{};
		Addr.sin_family = AF_INET;
		Addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		bind(Sock, reinterpret_cast<sockaddr*>(&Addr), sizeof(Addr));
		socklen_t Len = sizeof(Addr);
		getsockname(Sock, reinterpret_cast<sockaddr*>(&Addr), &Len);
		close(Sock);
		return ntohs(Addr.sin_port);
	}
}
