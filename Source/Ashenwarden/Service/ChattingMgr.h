// UChattingMgr: the world chat. It owns the chat back-end (UChatObject_Firebase, on the platform's
// realtime database), checks and sends the player's lines, keeps the last received lines and
// announces each one to the chat screens through OnChatMessage.
//
// A send passes nine checks in order (back-end and text, ban, the hourly ranking refresh, the
// content lock, the ten-second gap on the game clock, the length in UTF-16 units, the characters
// allowed, the forbidden words); a refusal shows the matching toast and returns false. The
// character check is one ICU pattern compiled once, matched with a time limit; the forbidden words
// are the word table's patterns, compiled at load.
//
// The channel given by the game server is taken only as one path segment of the database: a text
// with "/", "." or ".." alone, or the database's reserved characters is refused (and logged), so it
// cannot reach another part of the tree. Game thread only.
#pragma once

#include <memory>

#include "Ashenwarden/Core/ManagerBase.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Reflection.h"
#include "Engine/Runtime/TimerManager.h"

class FDatabaseQuery;
class FTcpSocketConnection;
class FDatabaseReference;
struct FDataSnapshot;
class FRegexPattern;

// One chat line.
struct FChattingMsg
{
	// The sender's game clock when it sent the line, in date-time ticks; 0 when the record lacks it.
	int64 ReceiveTime = 0;
	int32 MessageType = 0;
	FString Message;
	FString NickName;
	// The sender's story-stage rank; 0 without one.
	int32 Ranking = 0;
	int32 KEY = 0;

	AW_REFLECT(ReceiveTime, MessageType, Message, NickName, Ranking, KEY)
};

DECLARE_MULTICAST_DELEGATE_OneParam(FOnChatMessage, const FChattingMsg&);

// The chat back-end's interface; the base does nothing and is never connected.
class UChatObject_Base : public UObject
{
	AW_CLASS(UChatObject_Base, UObject)

public:
	FOnChatMessage OnChatRecv;

	virtual void Connect(const FString& Channel) {}
	virtual void DisConnect() {}
	virtual bool IsConnect() const { return false; }
	// Publishes one line; false when it could not be handed to the chat (no channel joined).
	virtual bool SendMessage(const FString& Text) { return false; }
};

// The chat on the realtime database: "/ChatMain/<channel>/ChatMessage".
class UChatObject_Firebase : public UChatObject_Base
{
	AW_CLASS(UChatObject_Firebase, UChatObject_Base)

public:
	// How many of the channel's last lines a connect receives.
	static constexpr int32 RecvLastCount = 20;

	std::shared_ptr<FDatabaseReference> DatabaseQuery;
	std::shared_ptr<FDatabaseQuery> RecvDatabaseQuery;

	void Connect(const FString& Channel) override;
	void DisConnect() override;
	bool IsConnect() const override;
	bool SendMessage(const FString& Text) override;
	void OnRecvMessage(const FDataSnapshot& Snapshot, const FString& PreviousChildName);

	// The database path of a channel's list.
	static FString MakeChannelPath(const FString& Channel);
	// Whether the text can be a channel: one path segment (empty is the default channel).
	static bool IsValidChannel(const FString& Channel);
	// A database record to its line (missing keys leave empty or zero fields; NUL characters of its
	// texts are dropped).
	static FChattingMsg MessageFromRecord(const FDataSnapshot& Snapshot);
};

// The chat over the TCP socket plug-in. The manager never creates it, and it cannot reach a chat:
// its connect only resets the connection number and it never reports itself connected. A send
// hands the line, as the JSON object {"Message": text} framed as message 104, to the socket object
// and is still refused (false), so the player's text is not cleared for a line nobody receives.
class UChatObject_Socket : public UChatObject_Base
{
	AW_CLASS(UChatObject_Socket, UChatObject_Base)

public:
	static constexpr int32 ChatMessageNumber = 104;

	UChatObject_Socket();
	~UChatObject_Socket() override;

	// The plug-in's connection object (absent on the class default object).
	std::unique_ptr<FTcpSocketConnection> SocketObject_;
	int32 ConnectionId = 0;

	void Connect(const FString& Channel) override;
	void DisConnect() override;
	bool IsConnect() const override { return false; }
	bool SendMessage(const FString& Text) override;

	// Developer console: chat.socket <text...> sends one line through a socket back-end of its own
	// and prints what the socket object was handed.
	static void Console_Socket(const TArray<FString>& Args);
};

class UChattingMgr : public UManagerBase
{
	AW_CLASS(UChattingMgr, UManagerBase)

public:
	static TWeakObjectPtr<UChattingMgr> _Instance;

	TObjectPtr<UChatObject_Base> ChatObject;
	FTimerHandle MyRankRefreshTimer;
	int32 MaxMessageLength = 200;
	int32 MaxMessageCount = 50;
	TArray<FChattingMsg> MessageList;
	FChattingMsg LastMessage;
	FDateTime Send_LastTime_;
	FTimespan Send_CoolTime_ = FTimespan::FromSeconds(10.0);
	int32 BanFlag = 0;
	FOnChatMessage OnChatMessage;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override;

	void Chat_Connect(const FString& Channel);
	bool IsConnect() const;
	bool Send_ChatMessage(const FString& Text);
	void OnChatMessageRecv(const FChattingMsg& Message);
	void RefreshMyRanking();

	// The message-box key of the first check a text fails, or "" when it may be sent (steps 6 to 8:
	// length, characters, forbidden words; no state is read or changed).
	FString CheckText(const FString& Text) const;

	// The channels asked for, in order (the program's report and tests).
	TArray<FString> Connects;
	// The message-box key of the last refusal ("" when the last send passed or showed no toast).
	FString LastRefusal;

	// Developer console: chat.send, chat.inject, chat.dump, chat.connect.
	static void Console_Send(const TArray<FString>& Args);
	static void Console_Inject(const TArray<FString>& Args);
	static void Console_Dump(const TArray<FString>& Args);
	static void Console_Connect(const TArray<FString>& Args);

private:
	void Refuse(const FString& MessageBoxKey);
};
