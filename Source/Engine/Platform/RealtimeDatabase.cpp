/*
 * Keeps child lists by parent path in one function-local static tree and turns writes into queued
 * child-added events. A write goes from a reference through CheckWrite, for chat line paths, to
 * Store, which merges into an existing child or appends a new one and hands it to Deliver for each
 * listening query on that list. SetupListeners enters a query through Register, which replays the
 * newest children, and its destructor takes it out again. References and queries of one client
 * share a single FDatabaseClient, so its online flag and write time act on all of them.
 */
#include "Engine/Platform/RealtimeDatabase.h"

#include <charconv>

#include "Engine/Core/Logging.h"
#include "Engine/Platform/PlatformClock.h"
#include "Engine/Runtime/Async.h"

DEFINE_LOG_CATEGORY_STATIC(LogRealtimeDatabase, Log, All);

class FDatabaseClient
{
public:
	FString Name;
	int64 SignedInUid = 0;
	bool bOnline = true;
	// Means something only once bWrote is set; until then UpdateChildren passes INT64_MIN to the
	// rules instead.
	int64 LastWriteTicks = 0;
	bool bWrote = false;
};

namespace
{
	constexpr int32 MaxMessageUnits = 200;
	constexpr int32 MaxNickNameUnits = 40;
	constexpr int64 MinWriteGapTicks = 10'000'000;

	struct FTree
	{
		bool bAvailable = true;
		TMap<FString, TArray<FDataSnapshot>> Lists;
		TMap<FString, std::shared_ptr<FDatabaseClient>> Clients;
		TArray<std::weak_ptr<FDatabaseQuery>> Listeners;
		TArray<FString> Calls;
		int64 KeySerial = 0;
	};

	FTree& Tree()
	{
		static FTree Data;
		return Data;
	}

	// "/a//b/" -> "/a/b": one form per location.
	FString NormalisePath(const FString& Path)
	{
		TArray<FString> Parts;
		Path.ParseIntoArray(Parts, TEXT("/"), true);
		FString Out;
		for (const FString& Part : Parts)
		{
			Out += TEXT("/") + Part;
		}
		return Out.IsEmpty() ? FString(TEXT("/")) : Out;
	}

	// Splits at the last slash: "/a/b" gives list "/a" and key "b". A path with a single part,
	// such as "/a", belongs to the root list "/" with key "a".
	void SplitChildPath(const FString& Path, FString& ListPath, FString& Key)
	{
		const std::string_view View = Path.View();
		const size_t Slash = View.rfind('/');
		if (Slash == std::string_view::npos || Slash == 0)
		{
			ListPath = TEXT("/");
			Key = FString(std::string(View.substr(Slash == std::string_view::npos ? 0 : 1)));
			return;
		}
		ListPath = FString(std::string(View.substr(0, Slash)));
		Key = FString(std::string(View.substr(Slash + 1)));
	}

	// "/ChatMain/<channel>/ChatMessage/<key>" (the channel may be absent).
	bool IsChatLinePath(const FString& Path)
	{
		TArray<FString> Parts;
		Path.ParseIntoArray(Parts, TEXT("/"), true);
		return Parts.Num() >= 3 && Parts[0] == TEXT("ChatMain") && Parts[Parts.Num() - 2] == TEXT("ChatMessage");
	}

	// Queues the event with its own copies of the snapshot and key, so later writes to the list
	// don't alter it. The query is held weakly and tested again when the task runs: one destroyed
	// or taken offline in between receives nothing.
	void Deliver(const std::shared_ptr<FDatabaseQuery>& Query, const FDataSnapshot& Snapshot, const FString& Previous)
	{
		AsyncTask(ENamedThreads::GameThread, [Weak = std::weak_ptr<FDatabaseQuery>(Query), Snapshot, Previous]()
			{
				if (std::shared_ptr<FDatabaseQuery> Alive = Weak.lock(); Alive && Alive->IsValid())
				{
					Alive->OnChildAdded.Broadcast(Snapshot, Previous);
				}
			});
	}
}

int64 FDatabaseValue::AsInt64() const
{
	if (Type == EType::Integer)
	{
		return Integer;
	}
	if (Type == EType::String)
	{
		int64 Number = 0;
		const std::string_view View = Text.View();
		// Digits at the front count and the rest is ignored, so "12ab" reads as 12. When nothing
		// parses or the number overflows, from_chars leaves Number at 0.
		std::from_chars(View.data(), View.data() + View.size(), Number);
		return Number;
	}
	return 0;
}

FString FDatabaseValue::AsString() const
{
	if (Type == EType::Integer)
	{
		return FString::Printf(TEXT("%lld"), static_cast<long long>(Integer));
	}
	return Text;
}

// ---- References --------------------------------------------------------------------------------

FDatabaseReference::FDatabaseReference(std::shared_ptr<FDatabaseClient> InClient, FString InPath)
	: Client(MoveTemp(InClient)), Path(NormalisePath(InPath))
{
}

std::shared_ptr<FDatabaseReference> FDatabaseReference::Child(const FString& RelativePath) const
{
	if (RelativePath.IsEmpty())
	{
		return nullptr;
	}
	return std::make_shared<FDatabaseReference>(Client, Path + TEXT("/") + RelativePath);
}

std::shared_ptr<FDatabaseQuery> FDatabaseReference::LimitToLast(int32 Count) const
{
	if (Count < 1)
	{
		return nullptr;
	}
	return std::make_shared<FDatabaseQuery>(Client, Path, Count);
}

std::shared_ptr<FDatabaseReference> FDatabaseReference::PushChild() const
{
	return std::make_shared<FDatabaseReference>(Client, Path + TEXT("/") + FRealtimeDatabase::NewKey());
}

void FDatabaseReference::UpdateChildren(const FDatabaseMap& Fields, TFunction<void(EDatabaseError)> Completion) const
{
	Tree().Calls.Add(TEXT("UpdateChildren"));
	EDatabaseError Error = EDatabaseError::None;
	const int64 Now = FPlatformClock::Get().GetUtcTicks();
	if (!Client || !Client->bOnline)
	{
		Error = EDatabaseError::Disconnected;
	}
	else if (IsChatLinePath(Path))
	{
		Error = FRealtimeDatabase::CheckWrite(Client->SignedInUid, Path, Fields, Client->bWrote ? Client->LastWriteTicks : INT64_MIN, Now);
	}
	if (Error == EDatabaseError::None)
	{
		// Only an accepted chat line starts the one-second gap, so refused tries don't lengthen
		// the wait.
		if (Client && IsChatLinePath(Path))
		{
			Client->bWrote = true;
			Client->LastWriteTicks = Now;
		}
		FRealtimeDatabase::Store(Path, Fields);
	}
	else
	{
		UE_LOG(LogRealtimeDatabase, Verbose, TEXT("A write was refused (%d)"), int32(Error));
	}
	if (Completion)
	{
		AsyncTask(ENamedThreads::GameThread, [Completion = MoveTemp(Completion), Error]() { Completion(Error); });
	}
}

// The flag sits on the shared client, so every reference and query made from it turns invalid, and
// events already queued for those queries are dropped.
void FDatabaseReference::GoOffline() const
{
	Tree().Calls.Add(TEXT("GoOffline"));
	if (Client)
	{
		Client->bOnline = false;
	}
}

bool FDatabaseReference::IsValid() const
{
	return Client != nullptr && Client->bOnline;
}

// ---- Queries -----------------------------------------------------------------------------------

FDatabaseQuery::FDatabaseQuery(std::shared_ptr<FDatabaseClient> InClient, FString InPath, int32 InLimit)
	: Client(MoveTemp(InClient)), Path(MoveTemp(InPath)), Limit(InLimit)
{
}

FDatabaseQuery::~FDatabaseQuery()
{
	FRealtimeDatabase::Unregister(this);
}

void FDatabaseQuery::SetupListeners()
{
	Tree().Calls.Add(TEXT("SetupListeners"));
	if (bListening || !IsValid())
	{
		return;
	}
	bListening = true;
	FRealtimeDatabase::Register(shared_from_this());
}

bool FDatabaseQuery::IsValid() const
{
	return Client != nullptr && Client->bOnline;
}

// ---- The tree ----------------------------------------------------------------------------------

std::shared_ptr<FDatabaseReference> UDatabase::GetInstanceReference()
{
	return FRealtimeDatabase::Root(FString());
}

std::shared_ptr<FDatabaseClient> FRealtimeDatabase::Client(const FString& Name)
{
	FTree& T = Tree();
	if (std::shared_ptr<FDatabaseClient>* Found = T.Clients.Find(Name))
	{
		return *Found;
	}
	auto Made = std::make_shared<FDatabaseClient>();
	Made->Name = Name;
	T.Clients.Add(Name, Made);
	return Made;
}

std::shared_ptr<FDatabaseReference> FRealtimeDatabase::Root(const FString& ClientName)
{
	if (!Tree().bAvailable)
	{
		return nullptr;
	}
	return std::make_shared<FDatabaseReference>(Client(ClientName), FString(TEXT("/")));
}

void FRealtimeDatabase::SetSignedInUid(const FString& ClientName, int64 Uid)
{
	Client(ClientName)->SignedInUid = Uid;
}

void FRealtimeDatabase::SetAvailable(bool bAvailable)
{
	Tree().bAvailable = bAvailable;
}

EDatabaseError FRealtimeDatabase::CheckWrite(int64 SignedInUid, const FString& Path, const FDatabaseMap& Fields, int64 LastWriteTicks, int64 NowTicks)
{
	if (!IsChatLinePath(Path))
	{
		return EDatabaseError::None;
	}
	const FDatabaseValue* Uid = Fields.Find(TEXT("UID"));
	const FDatabaseValue* Message = Fields.Find(TEXT("message"));
	const FDatabaseValue* NickName = Fields.Find(TEXT("NickName"));
	// Uid 0 stands for not signed in, so it is refused even when the line's UID is 0 too.
	if (SignedInUid == 0 || !Uid || Uid->Type != FDatabaseValue::EType::Integer || Uid->Integer != SignedInUid)
	{
		return EDatabaseError::PermissionDenied;
	}
	if (!Message || Message->Type != FDatabaseValue::EType::String || Message->Text.IsEmpty() || Message->Text.Utf16Len() > MaxMessageUnits)
	{
		return EDatabaseError::PermissionDenied;
	}
	if (NickName && (NickName->Type != FDatabaseValue::EType::String || NickName->Text.Utf16Len() > MaxNickNameUnits))
	{
		return EDatabaseError::PermissionDenied;
	}
	// INT64_MIN marks a client that hasn't written yet; it is tested first because subtracting it
	// could overflow. With a last write at 50,000,000, a write at 59,999,999 is refused and one at
	// 60,000,000 passes.
	if (LastWriteTicks != INT64_MIN && NowTicks - LastWriteTicks < MinWriteGapTicks)
	{
		return EDatabaseError::PermissionDenied;
	}
	return EDatabaseError::None;
}

FString FRealtimeDatabase::NewKey()
{
	// The device clock, then a serial: keys made later sort later.
	const int64 Ticks = FPlatformClock::Get().GetUtcTicks();
	// Zero-padded hexadecimal keeps text order equal to number order, and the serial separates
	// keys made within one tick. Ticks 255 and serial 1 give "-00000000000000ff00000001".
	return FString::Printf(TEXT("-%016llx%08llx"), static_cast<unsigned long long>(Ticks), static_cast<unsigned long long>(++Tree().KeySerial));
}

void FRealtimeDatabase::Store(const FString& ChildPath, const FDatabaseMap& Fields)
{
	FString ListPath, Key;
	SplitChildPath(ChildPath, ListPath, Key);
	FTree& T = Tree();
	TArray<FDataSnapshot>& List = T.Lists.FindOrAdd(ListPath);
	for (FDataSnapshot& Existing : List)
	{
		// A known key takes the given fields and keeps its others. Its place stays the same and no
		// listener is told, since this isn't a new child.
		if (Existing.Key == Key)
		{
			for (const auto& Pair : Fields)
			{
				Existing.Value.Add(Pair.Key, Pair.Value);
			}
			return;
		}
	}
	// Read before the append; afterwards the last child would be the new one itself.
	const FString Previous = List.Num() > 0 ? List.Last().Key : FString();
	List.Add(FDataSnapshot{Key, Fields});
	const FDataSnapshot Added = List.Last();
	for (const std::weak_ptr<FDatabaseQuery>& Weak : T.Listeners)
	{
		if (std::shared_ptr<FDatabaseQuery> Query = Weak.lock(); Query && Query->Path == ListPath && Query->IsValid())
		{
			Deliver(Query, Added, Previous);
		}
	}
}

void FRealtimeDatabase::Register(const std::shared_ptr<FDatabaseQuery>& Query)
{
	FTree& T = Tree();
	T.Listeners.Add(Query);
	if (const TArray<FDataSnapshot>* List = T.Lists.Find(Query->Path))
	{
		// With five children and a limit of 2, First is 3: children 3 and 4 are queued, the first
		// with an empty previous key, the second with the key of child 3.
		const int32 First = FMath::Max(0, List->Num() - Query->Limit);
		for (int32 Index = First; Index < List->Num(); ++Index)
		{
			Deliver(Query, (*List)[Index], Index > First ? (*List)[Index - 1].Key : FString());
		}
	}
}

void FRealtimeDatabase::Unregister(const FDatabaseQuery* Query)
{
	Tree().Listeners.RemoveAll([Query](const std::weak_ptr<FDatabaseQuery>& Weak)
		{
			// From the query's destructor the lock already fails, as its last owner is gone, so
			// the expired test is what removes it, along with other dead entries.
			const std::shared_ptr<FDatabaseQuery> Alive = Weak.lock();
			return !Alive || Alive.get() == Query;
		});
}

TArray<FDataSnapshot> FRealtimeDatabase::GetChildren(const FString& ListPath)
{
	const TArray<FDataSnapshot>* List = Tree().Lists.Find(NormalisePath(ListPath));
	return List ? *List : TArray<FDataSnapshot>();
}

// Goes through Store, so listeners hear of it like a normal write, but no client's last write time
// changes.
void FRealtimeDatabase::WriteUnchecked(const FString& ListPath, const FDatabaseMap& Fields)
{
	Store(NormalisePath(ListPath) + TEXT("/") + NewKey(), Fields);
}

const TArray<FString>& FRealtimeDatabase::GetCalls()
{
	return Tree().Calls;
}

// KeySerial runs on, so later keys don't repeat earlier serials. References made before keep their
// old client, while the next lookup by name makes a new one.
void FRealtimeDatabase::ResetForTests()
{
	FTree& T = Tree();
	T.bAvailable = true;
	T.Lists.Empty();
	T.Clients.Empty();
	T.Listeners.Empty();
	T.Calls.Empty();
}
