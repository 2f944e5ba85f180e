/*
 * Carries the world chat from the player's input to the chat screens and back. The manager creates
 * one database back-end in OnPostInitialize, and Chat_Connect can join a channel only after that.
 * Send_ChatMessage runs the checks and has the back-end push a record into the channel's list. The
 * send does not add the line to MessageList; lines arrive through the listener on that list, which
 * OnRecvMessage turns into FChattingMsg and passes to OnChatMessageRecv. The console functions at
 * the end drive the same path, apart from the socket one, which builds a back-end of its own.
 */
#include "Ashenwarden/Service/ChattingMgr.h"

#include <cstdio>
#include <string>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Engine/Config/Paths.h"
#include "Engine/Json/JsonWriter.h"
#include "Engine/Platform/RealtimeDatabase.h"
#include "Engine/Platform/TcpSocket.h"
#include "Engine/Text/Regex.h"

TWeakObjectPtr<UChattingMgr> UChattingMgr::_Instance;

namespace
{
	// Anything but a letter, a combining mark, a number, white space and ! ? , .
	const FRegexPattern& SpecialCharacterPattern()
	{
		// The class is negated, so one match anywhere means a forbidden character: "Hi, there!"
		// has none, while "a@b" matches at the "@". Apostrophes and hyphens are outside the set
		// too, so "don't" is refused.
		static const FRegexPattern Pattern(TEXT("[^\\p{L}\\p{M}\\p{N}\\s!?,.]"));
		return Pattern;
	}

	constexpr uint8 LiveServer = 2;
	constexpr double RankRefreshSeconds = 3600.0;
	const FTimespan RankRequestAfterStart = FTimespan::FromMinutes(10.0);
	// The second simulated player of the program's chat.
	constexpr const TCHAR* OtherPlayerClient = TEXT("SecondPlayer");
	// The base of the simulated uids. Console_Inject adds a remainder from 0 to 89999, so they run
	// from 900002 to 990001.
	constexpr int64 OtherPlayerUid = 900002;
}

// ---- The realtime-database back-end ------------------------------------------------------------

bool UChatObject_Firebase::IsValidChannel(const FString& Channel)
{
	if (Channel.IsEmpty())
	{
		return true;
	}
	if (Channel == TEXT(".") || Channel == TEXT(".."))
	{
		return false;
	}
	// Stops at the first forbidden byte: "layer0" passes, "a/b" stops at the slash and "layer.1"
	// at the dot.
	for (const char C : Channel.View())
	{
		// Where char is signed, a byte of 0x80 or more is negative and would count as below 0x20.
		// Without the cast, channels with non-ASCII letters would be refused as control
		// characters.
		const unsigned char U = static_cast<unsigned char>(C);
		if (U < 0x20 || U == 0x7f || C == '/' || C == '\\' || C == '.' || C == '#' || C == '$' || C == '[' || C == ']')
		{
			return false;
		}
	}
	return true;
}

// Does not check the channel itself. Call IsValidChannel first, as Connect does, because a "/" in
// the text would add path segments.
FString UChatObject_Firebase::MakeChannelPath(const FString& Channel)
{
	return FPaths::Combine(FString(TEXT("/ChatMain")), Channel, FString(TEXT("ChatMessage")));
}

void UChatObject_Firebase::Connect(const FString& Channel)
{
	// A refused channel leaves both query pointers as they were, so a channel joined earlier stays
	// in use.
	if (!IsValidChannel(Channel))
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Chat: the channel given is not one path segment; the chat is not joined"));
		return;
	}
	const std::shared_ptr<FDatabaseReference> Root = UDatabase::GetInstanceReference();
	if (!Root)
	{
		return;
	}
	// The database signs the player in with the game record's user id (the game server vouches for it).
	if (const FGameData* Game = UClientDataManager::GetGameData())
	{
		FRealtimeDatabase::SetSignedInUid(FString(), Game->PlayerInfo_.UserID);
	}
	DatabaseQuery = Root->Child(MakeChannelPath(Channel));
	if (!DatabaseQuery)
	{
		return;
	}
	// Two handles on one list: DatabaseQuery is the whole list, which SendMessage pushes to, and
	// RecvDatabaseQuery is its tail, which delivers lines. IsConnect needs both.
	RecvDatabaseQuery = DatabaseQuery->LimitToLast(RecvLastCount);
	if (RecvDatabaseQuery)
	{
		RecvDatabaseQuery->SetupListeners();
		RecvDatabaseQuery->OnChildAdded.AddUObject(this, &UChatObject_Firebase::OnRecvMessage);
	}
}

void UChatObject_Firebase::DisConnect()
{
	// Both pointers are kept, so what IsConnect says afterwards depends on their IsValid.
	if (DatabaseQuery)
	{
		DatabaseQuery->GoOffline();
	}
}

bool UChatObject_Firebase::IsConnect() const
{
	return DatabaseQuery && RecvDatabaseQuery && DatabaseQuery->IsValid() && RecvDatabaseQuery->IsValid();
}

namespace
{
	// A record's text without NUL characters: they show nothing and would end the text early
	// wherever it is formatted.
	FString RecordText(const FDatabaseValue& Value)
	{
		FString Text = Value.AsString();
		if (Text.View().find('\0') == std::string_view::npos)
		{
			return Text;
		}
		// The view carries its own length, so text behind a NUL is still there to keep: "ab", NUL,
		// "c" becomes "abc", where printing through %s would have shown only "ab".
		std::string Clean(Text.View());
		std::erase(Clean, '\0');
		return FString(MoveTemp(Clean));
	}
}

FChattingMsg UChatObject_Firebase::MessageFromRecord(const FDataSnapshot& Snapshot)
{
	// The keys must match those SendMessage and Console_Inject write, in spelling and case. UID is
	// written but not read back, and MessageType and KEY keep their zero because no key is read
	// for them.
	const FDatabaseMap& Value = Snapshot.GetValueAsMap();
	FChattingMsg Message;
	if (const FDatabaseValue* Nick = Value.Find(TEXT("NickName")))
	{
		Message.NickName = RecordText(*Nick);
	}
	if (const FDatabaseValue* Text = Value.Find(TEXT("message")))
	{
		Message.Message = RecordText(*Text);
	}
	if (const FDatabaseValue* Rank = Value.Find(TEXT("Ranking")))
	{
		Message.Ranking = int32(Rank->AsInt64());
	}
	if (const FDatabaseValue* Stamp = Value.Find(TEXT("timeStamp")))
	{
		Message.ReceiveTime = Stamp->AsInt64();
	}
	return Message;
}

void UChatObject_Firebase::OnRecvMessage(const FDataSnapshot& Snapshot, const FString& PreviousChildName)
{
	// Lines are passed on in the order the database delivers them; PreviousChildName is not used
	// to sort them.
	OnChatRecv.Broadcast(MessageFromRecord(Snapshot));
}

bool UChatObject_Firebase::SendMessage(const FString& Text)
{
	if (!DatabaseQuery)
	{
		return false;
	}
	// Each line gets a new child of the list, so two players sending at once do not overwrite each
	// other.
	const std::shared_ptr<FDatabaseReference> Line = DatabaseQuery->PushChild();
	if (!Line)
	{
		return false;
	}
	// Stays 0 when the client manager, the player data or the rank entry is missing; the line is
	// sent all the same.
	int32 Ranking = 0;
	FDatabaseMap Record;
	if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
	{
		if (UQVPlayerDataManager* PlayerData = Client->GetPlayerDataManager())
		{
			if (const FRankInfo* Rank = PlayerData->GetMyRankInfo(ERankContent::STAGE_STORY))
			{
				Ranking = Rank->Rank;
			}
		}
	}
	// Without a game record the line goes out with neither UID nor NickName, and a reader then
	// shows an empty name.
	if (const FGameData* Game = UClientDataManager::GetGameData())
	{
		Record.Add(TEXT("UID"), FDatabaseValue::FromInt(Game->PlayerInfo_.UserID));
		Record.Add(TEXT("NickName"), FDatabaseValue::FromString(Game->PlayerInfo_.NickName));
	}
	Record.Add(TEXT("Ranking"), FDatabaseValue::FromInt(Ranking));
	Record.Add(TEXT("message"), FDatabaseValue::FromString(Text));
	Record.Add(TEXT("timeStamp"), FDatabaseValue::FromInt(GetGameServices().GetServerTime().GetTicks()));
	// The write's outcome is not shown to the player: a refused line simply never comes back.
	Line->UpdateChildren(Record, nullptr);
	// True means the record was handed over, not that the database accepted it.
	return true;
}

// ---- The socket back-end -----------------------------------------------------------------------

UChatObject_Socket::UChatObject_Socket()
	: SocketObject_(std::make_unique<FTcpSocketConnection>())
{
}

// Defined here because the header only declares FTcpSocketConnection, and deleting it through the
// unique_ptr needs the full type.
UChatObject_Socket::~UChatObject_Socket() = default;

void UChatObject_Socket::Connect(const FString& Channel)
{
	if (SocketObject_ && !Channel.IsEmpty())
	{
		// Nothing is opened.
		ConnectionId = 0;
	}
}

void UChatObject_Socket::DisConnect()
{
	if (SocketObject_)
	{
		SocketObject_->Disconnect(ConnectionId);
	}
}

bool UChatObject_Socket::SendMessage(const FString& Text)
{
	if (!SocketObject_)
	{
		return false;
	}
	FString Json;
	{
		// The writer appends to Json through a pointer, so it is closed and released by this block
		// before Json is read below.
		TSharedRef<TJsonWriter<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>::Create(&Json);
		Writer->WriteObjectStart();
		Writer->WriteValue(TEXT("Message"), Text);
		Writer->WriteObjectEnd();
		Writer->Close();
	}
	TArray<uint8> Buffer;
	for (const uint8 Byte : FTcpSocketConnection::Message_WriteString(ChatMessageNumber, Json))
	{
		Buffer.Add(Byte);
	}
	SocketObject_->SendData(ConnectionId, Buffer);
	// No chat is ever reached through it.
	return false;
}

void UChatObject_Socket::Console_Socket(const TArray<FString>& Args)
{
	FString Text;
	for (const FString& Word : Args)
	{
		Text += (Text.IsEmpty() ? TEXT("") : TEXT(" ")) + Word;
	}
	UChatObject_Socket* Socket = NewObject<UChatObject_Socket>();
	Socket->Connect(TEXT("layer0"));
	const bool bSent = Socket->SendMessage(Text);
	for (const FTcpSocketConnection::FCall& Call : Socket->SocketObject_->GetCalls())
	{
		// Puts the message number together from the first four bytes, lowest first: hex 68 00 00
		// 00 gives 104. A call with fewer than four bytes shows 0.
		const int32 Number = Call.Bytes.Num() >= 4 ? int32(Call.Bytes[0] | (Call.Bytes[1] << 8) | (Call.Bytes[2] << 16) | (Call.Bytes[3] << 24)) : 0;
		std::printf("  chat: socket back-end: %s on connection %d, %d bytes as message %d; connected %s, sent %s\n", *Call.Name, Call.ConnectionId,
			Call.Bytes.Num(), Number, Socket->IsConnect() ? "yes" : "no", bSent ? "yes" : "no");
	}
	// The object was made only for this command and has no owner, so it is given up once its calls
	// are printed.
	Socket->MarkAsGarbage();
}

// ---- The manager -------------------------------------------------------------------------------

void UChattingMgr::Initialize(FSubsystemCollectionBase& Collection)
{
	// The class default object must not become the instance the rest of the game finds.
	if (!HasAnyFlags(RF_ClassDefaultObject))
	{
		_Instance = this;
	}
	// Compiled once, here, not at the first send.
	SpecialCharacterPattern();
}

void UChattingMgr::Deinitialize()
{
	// The timer calls back into this manager, so it must not outlive it.
	if (FTimerManager* Timers = GetGameServices().FindTimerManager())
	{
		Timers->ClearTimer(MyRankRefreshTimer);
	}
	// Cleared only while it still points here, so a manager that has since taken over stays
	// registered.
	if (_Instance.Get() == this)
	{
		_Instance = nullptr;
	}
}

void UChattingMgr::OnPostInitialize()
{
	UChatObject_Firebase* Firebase = NewObject<UChatObject_Firebase>(this);
	ChatObject = Firebase;
	if (Firebase)
	{
		// Bound before any channel is joined. A line that arrived with no handler bound would
		// reach neither the list nor the screens.
		Firebase->OnChatRecv.AddUObject(this, &UChattingMgr::OnChatMessageRecv);
	}
}

void UChattingMgr::Chat_Connect(const FString& Channel)
{
	// Records what was asked for, before it is known whether it can be joined. With Locale_Server
	// at 1, asking for "world3" adds "world3" here but joins "layer0".
	Connects.Add(Channel);
	if (!ChatObject)
	{
		return;
	}
	ChatObject->Connect(ServerSettings::Locale_Server != LiveServer ? FString(TEXT("layer0")) : Channel);
}

bool UChattingMgr::IsConnect() const
{
	return ChatObject && ChatObject->IsConnect();
}

void UChattingMgr::Refuse(const FString& MessageBoxKey)
{
	// Keeps the key rather than the translated text, so Console_Send can show which check refused
	// the line.
	LastRefusal = MessageBoxKey;
	GetUIServices().OpenPopupMessage(UStringMgr::GetStringMessageBox(MessageBoxKey), 0);
}

FString UChattingMgr::CheckText(const FString& Text) const
{
	// Exactly 200 units pass with the default limit and 201 are refused. A character outside the
	// basic plane takes two units, so 100 of those fill the limit. Running first, this also bounds
	// the text the patterns below have to search.
	if (Text.Utf16Len() > MaxMessageLength)
	{
		return TEXT("ChatWarning_MessageLengthLimit");
	}
	FRegexMatcher Matcher(SpecialCharacterPattern(), Text);
	// A match, and also a match that could not complete, refuses the line.
	if (Matcher.FindNext() || Matcher.HasError())
	{
		return TEXT("ChatWarning_SpecialCharacter");
	}
	// The filter returns true for a text that passes.
	if (!UStringMgr::ProfanityFilter_NewFilter_Check_Regex(Text))
	{
		return TEXT("ChatWarning_Profanity");
	}
	return FString();
}

bool UChattingMgr::Send_ChatMessage(const FString& Text)
{
	// Cleared first, so false with an empty LastRefusal means that no toast was shown: there was
	// no back-end, no text, or the back-end did not take the line.
	LastRefusal.Reset();
	if (!ChatObject || Text.IsEmpty())
	{
		return false;
	}
	if (BanFlag != 0)
	{
		Refuse(TEXT("ChatWarning_Ban"));
		return false;
	}
	IQVGameServices& Game = GetGameServices();
	// The handle doubles as a first-send flag: the first send past the ban check starts the
	// repeating timer, and later ones skip this block. Without a timer manager the handle stays
	// invalid and the block runs again on the next send.
	if (!MyRankRefreshTimer.IsValid())
	{
		if (FTimerManager* Timers = Game.FindTimerManager())
		{
			Timers->SetTimer(MyRankRefreshTimer, this, &UChattingMgr::RefreshMyRanking, float(RankRefreshSeconds), true);
		}
		// A first send 4 minutes after the start leaves the rank to the timer, while one after 12
		// minutes asks at once. Nothing here waits for the answer.
		if (Game.GetServerTime() - Game.GetGameStartTime() > RankRequestAfterStart)
		{
			RefreshMyRanking();
		}
	}
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (UQVPlayerDataManager* PlayerData = Client ? Client->GetPlayerDataManager() : nullptr)
	{
		if (!PlayerData->IsOpenContents(EOpenContent::Chatting, FString(TEXT("SendMessage"))))
		{
			// Refuse is not used because this text comes from the player data and not from the
			// message-box table.
			LastRefusal = TEXT("OpenContent_Chatting");
			GetUIServices().OpenPopupMessage(PlayerData->OpenContents_GetText(EOpenContent::Chatting, FString(TEXT("SendMessage"))), 0);
			return false;
		}
	}
	// After a line at 12:00:00 the next is refused up to 12:00:09 and accepted from 12:00:10 on,
	// as a gap of exactly ten seconds passes.
	if (Game.GetServerTime() - Send_LastTime_ < Send_CoolTime_)
	{
		Refuse(TEXT("ChatWarning_ContinualSend"));
		return false;
	}
	const FString Refusal = CheckText(Text);
	if (!Refusal.IsEmpty())
	{
		Refuse(Refusal);
		return false;
	}
	// Mends a failure reported as success: a line the back-end could not take (no channel joined)
	// was answered as sent and started the gap. It stays in the input and starts no gap.
	if (!ChatObject->SendMessage(Text))
	{
		return false;
	}
	Send_LastTime_ = Game.GetServerTime();
	return true;
}

void UChattingMgr::OnChatMessageRecv(const FChattingMsg& Message)
{
	// At the default limit the 51st line pushes out the oldest. The second test keeps RemoveAt off
	// an empty list when the limit is set to 0 or less.
	if (MessageList.Num() >= MaxMessageCount && MessageList.Num() > 0)
	{
		MessageList.RemoveAt(0);
	}
	MessageList.Add(Message);
	// The list and LastMessage are updated before the broadcast, so a handler that reads them
	// already finds this line.
	LastMessage = Message;
	OnChatMessage.Broadcast(Message);
}

void UChattingMgr::RefreshMyRanking()
{
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		Server->send_MyRankingList();
	}
}

// ---- Developer console -------------------------------------------------------------------------

void UChattingMgr::Console_Connect(const TArray<FString>& Args)
{
	UChattingMgr* Chat = _Instance.Get();
	if (!Chat)
	{
		return;
	}
	FString Channel = Args.Num() > 0 ? Args[0] : FString();
	if (Channel.IsEmpty())
	{
		if (const FGameData* Game = UClientDataManager::GetGameData())
		{
			Channel = Game->ChatInfo_.MainChatIP;
		}
	}
	// The console's chat prints every line it receives, as the window would show it.
	static bool bPrinting = false;
	// Added once per process; otherwise each further connect would add another handler and print
	// every line once more.
	if (!bPrinting)
	{
		bPrinting = true;
		Chat->OnChatMessage.AddLambda([](const FChattingMsg& Line)
			{ std::printf("  chat: received [%d] %s: %s\n", Line.Ranking, *Line.NickName, *Line.Message); });
	}
	// Connecting after the handler is added lets the channel's recent lines be printed too.
	Chat->Chat_Connect(Channel);
	std::printf("  chat: connect to %s -> %s\n", ServerSettings::Locale_Server != LiveServer ? "layer0 (not the live server)" : "the record's channel",
		Chat->IsConnect() ? "connected" : "not connected");
}

void UChattingMgr::Console_Send(const TArray<FString>& Args)
{
	UChattingMgr* Chat = _Instance.Get();
	if (!Chat)
	{
		return;
	}
	if (!Chat->IsConnect())
	{
		Console_Connect(TArray<FString>());
	}
	FString Text;
	for (const FString& Word : Args)
	{
		Text += (Text.IsEmpty() ? TEXT("") : TEXT(" ")) + Word;
	}
	const bool bSent = Chat->Send_ChatMessage(Text);
	std::printf("  chat: send \"%s\" -> %s%s%s\n", *Text, bSent ? "sent" : "refused", Chat->LastRefusal.IsEmpty() ? "" : " with ", *Chat->LastRefusal);
}

void UChattingMgr::Console_Inject(const TArray<FString>& Args)
{
	// chat.inject <nickname> <ranking> <text...>: a line of a second player, written by its own
	// database client into the channel the game joined.
	UChattingMgr* Chat = _Instance.Get();
	UChatObject_Firebase* Firebase = Chat ? Cast<UChatObject_Firebase>(Chat->ChatObject.Get()) : nullptr;
	if (!Firebase || Args.Num() < 3)
	{
		std::printf("  chat: chat.inject <nickname> <ranking> <text...>\n");
		return;
	}
	if (!Chat->IsConnect())
	{
		Console_Connect(TArray<FString>());
	}
	FString Text;
	for (int32 Index = 2; Index < Args.Num(); ++Index)
	{
		Text += (Text.IsEmpty() ? TEXT("") : TEXT(" ")) + Args[Index];
	}
	// Writes to the list the game has joined, so the line comes back through the game's own
	// listener; "layer0" is used when none is joined.
	const FString Path = Firebase->DatabaseQuery ? Firebase->DatabaseQuery->GetPath() : UChatObject_Firebase::MakeChannelPath(TEXT("layer0"));
	// Each nickname is its own simulated player with its own database client.
	const FString ClientName = FString(OtherPlayerClient) + TEXT(":") + Args[0];
	// A hash of 123456 leaves 33456 and gives uid 933458. Nicknames with the same remainder share
	// a uid.
	const int64 Uid = OtherPlayerUid + int64(GetTypeHash(Args[0]) % 90000u);
	FRealtimeDatabase::SetSignedInUid(ClientName, Uid);
	const std::shared_ptr<FDatabaseReference> Root = FRealtimeDatabase::Root(ClientName);
	const std::shared_ptr<FDatabaseReference> List = Root ? Root->Child(Path) : nullptr;
	// A null at any step is carried down to here, so the one test below covers the root, the list
	// and the new child.
	const std::shared_ptr<FDatabaseReference> Line = List ? List->PushChild() : nullptr;
	if (!Line)
	{
		std::printf("  chat: the database is not available\n");
		return;
	}
	FDatabaseMap Record;
	Record.Add(TEXT("UID"), FDatabaseValue::FromInt(Uid));
	Record.Add(TEXT("NickName"), FDatabaseValue::FromString(Args[0]));
	Record.Add(TEXT("Ranking"), FDatabaseValue::FromInt(FCString::Atoi(*Args[1])));
	Record.Add(TEXT("message"), FDatabaseValue::FromString(Text));
	Record.Add(TEXT("timeStamp"), FDatabaseValue::FromInt(GetGameServices().GetServerTime().GetTicks()));
	// Copied for the callback, which may run after this function and its arguments are gone.
	const FString Nick = Args[0];
	Line->UpdateChildren(Record, [Nick](EDatabaseError Error)
		{ std::printf("  chat: %s's line %s\n", *Nick, Error == EDatabaseError::None ? "written" : "refused by the database"); });
}

void UChattingMgr::Console_Dump(const TArray<FString>& Args)
{
	UChattingMgr* Chat = _Instance.Get();
	if (!Chat)
	{
		return;
	}
	std::printf("  chat: %s, %d lines kept\n", Chat->IsConnect() ? "connected" : "not connected", Chat->MessageList.Num());
	// Oldest line first, since new lines are added at the end.
	for (const FChattingMsg& Line : Chat->MessageList)
	{
		std::printf("  chat:   [%d] %s: %s\n", Line.Ranking, *Line.NickName, *Line.Message);
	}
}
