// The socket chat back-end, which the chat manager never creates: what it hands the socket object
// (the line as {"Message": text}, framed as message 104 on connection 0) and that it never claims
// a line reached a chat.
#include <gtest/gtest.h>

#include "Ashenwarden/Service/ChattingMgr.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Platform/TcpSocket.h"

TEST(ChatSocketTest, ALineIsFramedAsMessage104AndNeverCountsAsSent)
{
	UChatObject_Socket* Socket = NewObject<UChatObject_Socket>();
	ASSERT_TRUE(Socket->SocketObject_);
	Socket->ConnectionId = 7;
	Socket->Connect(TEXT(""));
	EXPECT_EQ(Socket->ConnectionId, 7) << "an empty channel changes nothing";
	Socket->Connect(TEXT("layer0"));
	EXPECT_EQ(Socket->ConnectionId, 0);
	EXPECT_FALSE(Socket->IsConnect());

	const FString Text = TEXT("héllo \"world\" <b>");
	EXPECT_FALSE(Socket->SendMessage(Text)) << "the player's text stays: nobody received it";
	Socket->DisConnect();

	const TArray<FTcpSocketConnection::FCall> Calls = Socket->SocketObject_->GetCalls();
	ASSERT_EQ(Calls.Num(), 2);
	EXPECT_EQ(Calls[0].Name, TEXT("SendData"));
	EXPECT_EQ(Calls[0].ConnectionId, 0);
	EXPECT_EQ(Calls[1].Name, TEXT("Disconnect"));
	const TArray<uint8>& Bytes = Calls[0].Bytes;
	ASSERT_GE(Bytes.Num(), 8);
	auto ReadInt = [&Bytes](int32 At) { return uint32(Bytes[At]) | uint32(Bytes[At + 1]) << 8 | uint32(Bytes[At + 2]) << 16 | uint32(Bytes[At + 3]) << 24; };
	EXPECT_EQ(ReadInt(0), 104u);
	ASSERT_EQ(ReadInt(4), uint32(Bytes.Num() - 8));
	std::string Json;
	for (int32 At = 8; At < Bytes.Num(); ++At)
	{
		Json += char(Bytes[At]);
	}
	TSharedPtr<FJsonObject> Object;
	ASSERT_TRUE(FJsonSerializer::DeserializeObject(FString(Json), Object) && Object);
	EXPECT_EQ(Object->Values.Num(), 1);
	EXPECT_EQ(Object->GetStringField(TEXT("Message")), Text);
	Socket->MarkAsGarbage();
}
