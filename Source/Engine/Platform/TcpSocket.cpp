/*
 * Records socket calls under a mutex instead of using a network, and builds the framed bytes of a
 * text message.
 */
#include "Engine/Platform/TcpSocket.h"

namespace
{
	// Lowest byte first, whatever the machine's own byte order: 258 becomes 02 01 00 00.
	void AppendInt32(TArray<uint8>& Out, uint32 Value)
	{
		for (int32 Shift = 0; Shift < 32; Shift += 8)
		{
			Out.Add(uint8((Value >> Shift) & 0xFF));
		}
	}
}

void FTcpSocketConnection::Disconnect(int32 ConnectionId)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Calls.Add({TEXT("Disconnect"), ConnectionId, {}});
}

bool FTcpSocketConnection::SendData(int32 ConnectionId, const TArray<uint8>& Bytes)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Calls.Add({TEXT("SendData"), ConnectionId, Bytes});
	return false;
}

TArray<uint8> FTcpSocketConnection::Message_WriteString(int32 MessageNumber, const FString& Text)
{
	const std::string_view Utf8 = Text.View();
	TArray<uint8> Out;
	Out.Reserve(int32(8 + Utf8.size()));
	AppendInt32(Out, uint32(MessageNumber));
	// Counts bytes, not characters: message 7 with "é" gives 07 00 00 00, 02 00 00 00, C3 A9.
	AppendInt32(Out, uint32(Utf8.size()));
	for (const char C : Utf8)
	{
		Out.Add(uint8(C));
	}
	return Out;
}

TArray<FTcpSocketConnection::FCall> FTcpSocketConnection::GetCalls() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Calls;
}
