// A headless stand-in of the TCP socket plug-in's connection object. Nothing is ever opened: a
// disconnect and every send are recorded (with their bytes), and a send reaches nobody.
//
// The plug-in's message framing (Message_WriteString): the message number and the text's length
// in UTF-8 bytes, each as 4 bytes little-endian, then the text's UTF-8 bytes.
#pragma once

#include <mutex>

#include "Engine/Core/CoreMinimal.h"

class FTcpSocketConnection
{
public:
	struct FCall
	{
		FString Name;
		int32 ConnectionId = 0;
		TArray<uint8> Bytes;
	};

	void Disconnect(int32 ConnectionId);
	// False: headless there is no connection to send on.
	bool SendData(int32 ConnectionId, const TArray<uint8>& Bytes);

	static TArray<uint8> Message_WriteString(int32 MessageNumber, const FString& Text);

	TArray<FCall> GetCalls() const;

private:
	mutable std::mutex Mutex;
	TArray<FCall> Calls;
};
