// The realtime database of the authentication plug-in, headless: one in-memory tree shared by every
// simulated client of the process (the game's own, through UDatabase::GetInstanceReference, and
// others made with FRealtimeDatabase::Client for a second player), so what one client writes the
// others' listeners receive.
//
// What the game relies on: a reference by path, a child with a generated key (keys sort in the
// order they were made), writing a child's fields, a query on the last n children whose
// child-added event delivers those children oldest first and then every new one, on the game
// thread (through the task queue, never inside the call), taking the client offline, validity.
//
// The tree enforces the rules a real database's security rules would for chat lines (paths
// "/ChatMain/<channel>/ChatMessage/<key>"): the line's "UID" must be the writing client's signed-in
// uid, "message" holds 1 to 200 UTF-16 units, "NickName" at most 40, and one client writes at most
// one line a second (device clock). A refused write changes nothing and its completion gets
// PermissionDenied. Values are not logged.
//
// Game thread only.
#pragma once

#include <memory>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

// One field value: an integer or a text (or nothing).
struct FDatabaseValue
{
	enum class EType : uint8
	{
		Null,
		Integer,
		String,
	};
	EType Type = EType::Null;
	int64 Integer = 0;
	FString Text;

	static FDatabaseValue FromInt(int64 Value) { return FDatabaseValue{EType::Integer, Value, FString()}; }
	static FDatabaseValue FromString(const FString& Value) { return FDatabaseValue{EType::String, 0, Value}; }
	// The value as an integer (a text is read as a decimal number, 0 when it is none).
	int64 AsInt64() const;
	// The value as text (an integer in decimal).
	FString AsString() const;
};

using FDatabaseMap = TMap<FString, FDatabaseValue>;

struct FDataSnapshot
{
	FString Key;
	FDatabaseMap Value;
	// The value as a map of fields.
	const FDatabaseMap& GetValueAsMap() const { return Value; }
};

enum class EDatabaseError : int32
{
	None = 0,
	Disconnected = -4,
	PermissionDenied = -3,
};

class FDatabaseClient;
class FDatabaseQuery;

// A location in the tree as one client sees it.
class FDatabaseReference : public std::enable_shared_from_this<FDatabaseReference>
{
public:
	FDatabaseReference(std::shared_ptr<FDatabaseClient> InClient, FString InPath);

	const FString& GetPath() const { return Path; }
	// The child at a relative path ("a/b"); null for an empty path.
	std::shared_ptr<FDatabaseReference> Child(const FString& RelativePath) const;
	// A query on the last Count children (null for Count < 1).
	std::shared_ptr<FDatabaseQuery> LimitToLast(int32 Count) const;
	// A new child with a generated, chronologically ordered key.
	std::shared_ptr<FDatabaseReference> PushChild() const;
	// Writes the fields of this location; the completion (if any) runs on the game thread.
	void UpdateChildren(const FDatabaseMap& Fields, TFunction<void(EDatabaseError)> Completion) const;
	// Takes this reference's client offline: its listeners stop receiving, its writes are refused.
	void GoOffline() const;
	bool IsValid() const;

private:
	std::shared_ptr<FDatabaseClient> Client;
	FString Path;
};

// A query on the last children of a list.
class FDatabaseQuery : public std::enable_shared_from_this<FDatabaseQuery>
{
public:
	FDatabaseQuery(std::shared_ptr<FDatabaseClient> InClient, FString InPath, int32 InLimit);
	~FDatabaseQuery();

	// Child-added: (snapshot, key of the previous child or empty).
	TMulticastDelegate<void(const FDataSnapshot&, const FString&)> OnChildAdded;

	// Starts listening: the last Limit children follow, then every new one.
	void SetupListeners();
	bool IsValid() const;
	const FString& GetPath() const { return Path; }

private:
	friend class FRealtimeDatabase;
	std::shared_ptr<FDatabaseClient> Client;
	FString Path;
	int32 Limit = 0;
	bool bListening = false;
};

class UDatabase
{
public:
	// The root of the default instance for the game's own client (null when scripted away).
	static std::shared_ptr<FDatabaseReference> GetInstanceReference();
};

class FRealtimeDatabase
{
public:
	// A simulated client by name; "" is the game's own client.
	static std::shared_ptr<FDatabaseClient> Client(const FString& Name);
	static std::shared_ptr<FDatabaseReference> Root(const FString& ClientName);
	// The uid the client is signed in with (the rules compare a line's "UID" with it).
	static void SetSignedInUid(const FString& ClientName, int64 Uid);
	// Whether the default instance exists (tests: a device without the database).
	static void SetAvailable(bool bAvailable);
	// The rules' check of one write at a path (exposed for tests and the fuzz target).
	static EDatabaseError CheckWrite(int64 SignedInUid, const FString& Path, const FDatabaseMap& Fields, int64 LastWriteTicks, int64 NowTicks);
	// The children of a list, oldest first (tests).
	static TArray<FDataSnapshot> GetChildren(const FString& ListPath);
	// Writes a record straight into the tree, past the rules (tests: a client that skips them).
	static void WriteUnchecked(const FString& ListPath, const FDatabaseMap& Fields);
	// The calls made, by name.
	static const TArray<FString>& GetCalls();
	// Forgets the tree, the clients, the listeners and the record.
	static void ResetForTests();

private:
	friend class FDatabaseReference;
	friend class FDatabaseQuery;
	static FString NewKey();
	static void Store(const FString& ChildPath, const FDatabaseMap& Fields);
	static void Register(const std::shared_ptr<FDatabaseQuery>& Query);
	static void Unregister(const FDatabaseQuery* Query);
};
