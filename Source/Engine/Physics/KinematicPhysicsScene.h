// FKinematicPhysicsScene: the collision scene of a world without a physics engine (see
// PhysicsScene.h and CollisionGeometry.h for the rules it follows).
#pragma once

#include "Engine/Physics/CollisionGeometry.h"
#include "Engine/Physics/PhysicsScene.h"


// The broadphase: every registered body keeps its geometry and bounds, refreshed when the body
// tells the scene it moved or changed shape or object type (UPrimitiveComponent::OnUpdateTransform
// and the collision setters), and sits in the cells of a uniform grid over X and Y that its bounds
// touch, filed with its object type. A query visits the bodies of the cells its own bounds touch
// (bodies wider than MaxCellSpan cells are visited by every query, and a query wider than that
// visits every body), leaves out at once the bodies of object types it cannot answer (a type the
// query ignores; for a single trace or a blocking-only overlap, a type it does not block; for an
// object-type query, a type it does not ask for; for the encroachment test, a type the component
// does not block), sorts the rest into registration order and tests them exactly as a scan of all
// bodies would: the results, their order and the events are the same. A scene of a few dozen such
// bodies is answered from a compact list of their bounds in registration order instead (the grid's
// candidates, without the cells and the sorting).
//
// The overlap update of the whole scene keeps, per body, what it saw there (whether the body wanted
// overlap events, its object type, responses, a serial of its kept geometry and the serial of its
// overlap list) and compares next time only the pairs with a body for which any of these differ;
// it looks only at the bodies marked by a hand that may have changed one of these (so an update
// visits neither every body nor every candidate), and finds a changed body's pairs from its list,
// the bodies whose lists hold it and the grid. When most bodies changed, a body is being destroyed
// while still registered, or the update runs from inside another's events, it compares every pair. The begins and ends an update makes are taken into the two bodies' snapshots (when nothing
// else touched their lists meanwhile), so that its own events do not count as changes next time.
// The events, their order and the overlap lists are those of comparing every pair.
class FKinematicPhysicsScene : public IPhysicsScene
{
public:
	explicit FKinematicPhysicsScene(UWorld* InWorld) : World(InWorld) {}
	~FKinematicPhysicsScene() override;

	void AddPrimitive(UPrimitiveComponent* Component) override;
	void RemovePrimitive(UPrimitiveComponent* Component) override;
	int32 GetNumPrimitives() const override { return Order.Num(); }
	void OnPrimitiveMoved(UPrimitiveComponent* Component) override;
	bool Trace(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start, const FVector& End,
		const FCollisionQuerySpec& Spec, bool bMulti, TArray<FHitResult>& OutHits) override;
	bool Overlap(const FCollisionShape& Shape, const FVector& Position, const FQuat& Rotation, const FCollisionQuerySpec& Spec,
		bool bAnyOnly, bool bBlockingOnly, TArray<FOverlapResult>& OutOverlaps) override;
	bool ComponentEncroachesBlocking(const UPrimitiveComponent* Component, const FVector& Location, const FQuat& Rotation,
		FVector* OutAdjustment) override;
	void UpdateOverlaps(UPrimitiveComponent* Only) override;
	bool GetChangeStamp(uint32 ObjectTypes, uint64& OutStamp) override;
	bool GetRegionStamp(uint32 ObjectTypes, ECollisionChannel Channel, const FBox& Box, const AActor* IgnoredOwner, FRegionStamp& OutStamp) override;
	bool GetWatchedRegionStamp(uint32 ObjectTypes, ECollisionChannel Channel, ECollisionResponse MinResponse, const FBox& Box,
		const AActor* IgnoredOwner, uint64& OutStamp) override;
	// How many regions the scene follows at most (the ones asked for last): each costs every
	// changed body a bounds test.
	static constexpr int32 MaxRegionWatches = 2;
	void RecordEvent(const FRecordedPhysicsEvent& Event) override;
	const TArray<FRecordedPhysicsEvent>& GetRecordedEvents() const override;
	void ClearRecordedEvents() override
	{
		Events.Reset();
		OldestEvent = 0;
	}

	// Grid cell size (units) and the widest body or query, in cells per axis, that uses the grid.
	// A cell about a character's width keeps a crowd's queries to the few bodies beside them.
	static constexpr double CellSize = 64.0;
	static constexpr int32 MaxCellSpan = 16;

	// Without the broadphase every query scans all bodies and reads their geometry afresh, as if
	// nothing were kept (the reference the tests compare the grid with).
	void SetBroadphaseEnabled(bool bEnabled) { bBroadphase = bEnabled; }
	// With the broadphase, an overlap update of at most this many candidates compares their pairs
	// directly (by bounds, then exactly) instead of asking the grid for each one's neighbours;
	// both give the same pairs.
	void SetDirectOverlapPairLimit(int32 Limit) { DirectPairLimit = Limit; }
	// With the broadphase, a scene of at most this many bodies that answer queries answers a query
	// by scanning their bounds in registration order instead of visiting the grid's cells (cheaper
	// for a few dozen bodies; both give the same candidates). Zero: always the grid.
	void SetDenseScanLimit(int32 Limit) { DenseScanLimit = Limit; }
	// With the broadphase, a whole overlap update compares only the pairs with a body that changed
	// since the last update (see UpdateOverlaps); off, every pair is compared each time. Both give
	// the same events, in the same order, and the same overlap lists.
	void SetIncrementalOverlapsEnabled(bool bEnabled) { bIncrementalOverlaps = bEnabled; }
	// How many whole overlap updates were answered from the changed bodies' pairs alone.
	int32 GetNumChangedPairUpdates() const { return NumChangedPairUpdates; }
	static constexpr int32 DefaultDenseScanLimit = 128;
	// Whether every body's kept geometry and bounds (after the moved bodies are refreshed) are
	// exactly those made afresh from what the body reads now, field by field (for the tests of
	// the refresh's shortcuts).
	bool KeptGeometryIsFresh();

	// One line: the bodies, how many answer queries (by object type, and how many of those are in
	// the wide list), how many rest without query collision, and how many whole overlap updates ran
	// and were answered from the changed bodies' pairs.
	FString Describe() const;

private:
	// What a query ignores, resolved once per query (the pointers are only compared).
	// The first few of each kind are held inline (a query usually ignores its own actor only).
	struct FIgnoreSet
	{
		static constexpr int32 Inline = 4;
		const void* Inlined[2][Inline] = {};
		int32 Num[2] = {0, 0};
		TArray<const void*> More[2];
		explicit FIgnoreSet(const FCollisionQueryParams* Params);
		void Add(int32 Kind, const void* Pointer);
		bool Has(int32 Kind, const void* Pointer) const;
		bool Contains(const AActor* Actor, const UPrimitiveComponent* Component) const;
	};
	struct FBodySlot
	{
		UPrimitiveComponent* Body = nullptr;
		// The owner, kept beside it (a component's owner never changes).
		AActor* Owner = nullptr;
		// Registration order.
		uint64 Sequence = 0;
		FCollisionGeom Geom;
		FBox Bounds;
		bool bHasGeom = false;
		// In the wide list instead of the grid.
		bool bWide = false;
		// Filed in the grid or the wide list, under this object type.
		bool bFiled = false;
		uint8 FiledType = 0;
		int32 X0 = 0, Y0 = 0, X1 = -1, Y1 = -1;
		// Moves whenever the kept geometry or bounds come out different (a refresh that finds the
		// same shape, such as a capsule turned about Z, leaves it).
		uint32 GeomSerial = 0;
		// What the last refresh read of the body besides its shape (all a query reads of it): its
		// query collision, object type and responses. A refresh that finds these and the shape as
		// they were changes nothing, not even the change stamps.
		bool bKept = false;
		bool bKeptQuery = false;
		uint8 KeptType = 0;
		FCollisionResponseContainer KeptResponses;
		// What the kept geometry was made from (while bHasGeom): the shape, its rotation and the
		// bounds' half size. A refresh that reads the same shape and rotation only moves the centre
		// (the rest of the geometry, and the bounds about the centre, come out the same).
		FCollisionShape KeptShape;
		FQuat KeptRotation = FQuat::Identity;
		FVector KeptHalf = FVector::ZeroVector;
		// What the last whole overlap update saw of the body, if it was a candidate there: whether
		// it wanted overlap events, its object type and responses, its geometry serial, its
		// overlap list's serial and the slots of the bodies on that list.
		struct FOverlapSnapshot
		{
			bool bValid = false;
			bool bWants = false;
			uint8 ObjectType = 0;
			uint32 GeomSerial = 0;
			uint32 InfoSerial = 0;
			// The number of the whole update that took it.
			uint64 TakenIn = 0;
			FCollisionResponseContainer Responses;
			TArray<int32> Partners;
		} Snap;
	};
	// Query collision of the body in Slot (and of its owner).
	bool QueryEnabled(int32 Slot) const;
	// The response of a body to a query, Ignore when it does not take part.
	ECollisionResponse ResponseTo(int32 Slot, const FCollisionQuerySpec& Spec, const FIgnoreSet& Ignored) const;
	// Whether the registered Body in Slot wants overlap events now (its switch, query collision
	// and a shape).
	bool CandidateWants(int32 Slot, const UPrimitiveComponent* Body) const;
	// Forgets Slot's snapshot: when it is a candidate again, all its pairs are compared.
	void DropSnapshot(int32 Slot);
	// Count fresh pair tokens (the marks start over before they wrap); the one before the first.
	uint32 TakePairTokens(uint32 Count);
	bool PairOverlaps(int32 SlotA, int32 SlotB) const;
	// Takes what a whole overlap update saw of a candidate (its partners already in Snap.Partners).
	void TakeOverlapSnapshot(int32 Slot, bool bWants);
	// Whether anything the overlap answer of Slot reads differs from its snapshot.
	bool ChangedSinceSnapshot(int32 Slot, bool bWants) const;
	struct FOverlapScratch;
	// The pairs of a whole update that have a changed body, compared as the full update compares
	// them, found from the marked bodies alone; false (no snapshot taken) when a marked body is
	// being destroyed or most bodies changed and the full update is cheaper.
	bool CollectChangedOverlapPairs(FOverlapScratch& Scratch, bool& bOutManyChanged);
	// Drops, without events, the overlaps of C with bodies no longer in the scene.
	void DropOverlapsWithAbsentBodies(UPrimitiveComponent* C);
	// Ends and begins the pairs update number Update found (zero: one that keeps no snapshots).
	// The snapshots of a pair's two bodies follow the change the pair makes to their lists when
	// the pair's answer was found from those snapshots' state, so that a body whose list changed
	// only by its own update's events counts as unchanged next time.
	void DispatchOverlapEvents(FOverlapScratch& Scratch, uint64 Update);
	void EndPair(UPrimitiveComponent* A, UPrimitiveComponent* B, uint64 Update);
	void BeginPair(UPrimitiveComponent* A, UPrimitiveComponent* B, uint64 Update);
	// Both bodies are registered and their snapshots were taken by update number Update or before
	// it (zero: no update's snapshots are followed).
	bool PairKnownTo(const UPrimitiveComponent* A, const UPrimitiveComponent* B, uint64 Update) const;
	// Body's list was just changed by one step that added or removed Partner: its snapshot takes
	// the step when the list was as the snapshot holds it (its serial then SerialBefore, and moved
	// by this step alone), and is dropped otherwise.
	void FollowListChange(UPrimitiveComponent* Body, uint32 SerialBefore, const UPrimitiveComponent* Partner, bool bAdded);
	bool IsRegistered(const UPrimitiveComponent* Component) const;
	int32 SlotOf(const UPrimitiveComponent* Component) const;

	// Broadphase upkeep.
	void RefreshSlot(int32 Slot);
	void FlushMoved();
	void InsertIntoGrid(int32 Slot);
	// Files a filed body in the grid's cells or its wide list.
	void FileInGrid(int32 Slot);
	// The grid is kept from the first query that uses it (a small scene is scanned instead).
	void BuildGrid();
	bool bGridLive = false;
	void RemoveFromGrid(int32 Slot);
	static bool CellRange(const FBox& Box, int32& X0, int32& Y0, int32& X1, int32& Y1);
	static uint64 CellKey(int32 X, int32 Y) { return (uint64(uint32(X)) << 32) | uint64(uint32(Y)); }
	// A cell's entry: the slot with its object type in the top bits, so that a query passes over the
	// types it cannot answer without reading their slots.
	static constexpr int32 EntryTypeShift = 26;
	static constexpr int32 EntrySlotMask = (1 << EntryTypeShift) - 1;
	static int32 PackEntry(int32 Slot, uint8 Type) { return int32((uint32(Type) << EntryTypeShift) | uint32(Slot)); }
	// The object types (a bit each) a query can get an answer from.
	static constexpr uint32 AllTypes = ~0u;
	static uint32 QueryTypes(const FCollisionQuerySpec& Spec, bool bBlockOnly);
	// The slots whose bounds touch Box and whose object type is in Types, in registration order
	// (flushes moved bodies first).
	void GatherCandidates(const FBox& Box, uint32 Types, TArray<int32>& OutSlots);

	UWorld* World = nullptr;
	TArray<FBodySlot> Slots;
	TArray<int32> FreeSlots;
	// Each slot's body (null when free), beside the slots: the component-to-slot check reads
	// only this.
	TArray<UPrimitiveComponent*> SlotBodies;
	// Each slot's mark that its body told the scene of a change not yet read (and is on Moved).
	TArray<uint8> SlotDirty;
	// Registered slots in registration order.
	TArray<int32> Order;
	// The filed bodies in registration order, for the dense scan: each one's bounds and, as a bit,
	// the object type it is filed under (zero when it has no valid bounds).
	struct FDenseEntry
	{
		double MinX, MinY, MinZ, MaxX, MaxY, MaxZ;
		uint32 TypeBit;
		int32 Slot;
	};
	TArray<FDenseEntry> Dense;
	// Each slot's position in Dense (INDEX_NONE when not filed).
	TArray<int32> DensePosition;
	int32 DenseScanLimit = DefaultDenseScanLimit;
	void SyncDense(int32 Slot);
	// Reads the body's shape and settings afresh and files it; false (nothing touched) when nothing
	// a query reads of it came out different.
	bool RefreshSlotFiling(int32 Slot);
	uint64 NextSequence = 1;
	TArray<int32> Moved;
	// The grid's cells by key: open addressing over a power-of-two table (a cell once made stays,
	// empty or not), the slots of each cell in a list of its own.
	struct FCellTable
	{
		TArray<uint64> Keys;
		TArray<int32> Lists;
		TArray<TArray<int32>> Cells;
		const TArray<int32>* Find(uint64 Key) const;
		TArray<int32>& FindOrAdd(uint64 Key);

	private:
		static uint64 Hash(uint64 Key)
		{
			Key ^= Key >> 33;
			Key *= 0xff51afd7ed558ccdULL;
			Key ^= Key >> 33;
			return Key;
		}
		void Grow();
	};
	FCellTable Cells;
	TArray<int32> Wide;
	// The change stamps of the filed bodies, by object type: one counter for every scene, so that no
	// two changes anywhere share a stamp.
	uint64 TypeStamps[ECC_MAX] = {};
	static uint64 ChangeCounter;
	void MarkTypeChanged(uint8 Type) { TypeStamps[Type] = ++ChangeCounter; }
	// The last stamp asked for: its types and the counter it was read at (while the counter stands,
	// no stamp of any type has changed).
	struct FStampMemo
	{
		uint32 Types = 0;
		uint64 Counter = ~0ull;
		uint64 Stamp = 0;
	};
	FStampMemo StampMemo;
	// Each slot's own last change (the counter's value at its last refresh that found a change),
	// and the region stamp's candidates.
	TArray<uint64> SlotChange;
	TArray<int32> RegionScratch;
	uint32 StampCounter = 0;
	// Beside the slots, compact for the candidate gathering: each slot's registration order and
	// the last query that took it.
	TArray<uint64> SlotSequence;
	TArray<uint32> SlotStamp;
	bool bBroadphase = true;
	bool bIncrementalOverlaps = true;
	int32 NumChangedPairUpdates = 0;
	int32 NumWholeUpdates = 0;
	// Region stamps answered (the floor memos of characters that stood still ask for them).
	int64 NumRegionStamps = 0;
	// Numbers the whole overlap updates.
	uint64 UpdateCounter = 0;
	int32 DirectPairLimit = 96;
	// The candidates of a query (no query runs inside another).
	TArray<int32> QueryScratch;
	// A multi trace's touches before they are sorted into its results (kept, so that a trace
	// allocates nothing once it has met as many).
	TArray<FHitResult> TouchScratch;
	TArray<int32> GatherBuffer;
	// Scratch of the overlap update, one set per nesting level (a handler may update overlaps).
	struct FOverlapPair
	{
		TWeakObjectPtr<UPrimitiveComponent> A, B;
	};
	struct FAxisEntry
	{
		double MinX;
		double MaxX;
		// The rest of the bounds, beside them for the sweep.
		double MinY, MaxY, MinZ, MaxZ;
		int32 Index;
	};
	struct FIndexPair
	{
		int32 First;
		int32 Second;
	};
	struct FOverlapScratch
	{
		TArray<FAxisEntry> Axis;
		TArray<FIndexPair> TouchingPairs;
		// The touching pairs grouped by their earlier candidate: the later ones of candidate I are
		// PairSeconds[PairStart[I] .. PairStart[I + 1]).
		TArray<int32> PairStart, PairSeconds, PairFill;
		TArray<const UPrimitiveComponent*> Partners;
		TArray<int32> CandidateSlots;
		TArray<TWeakObjectPtr<UPrimitiveComponent>> Candidates;
		TArray<int32> Position;
		TArray<uint8> Wants;
		TArray<FOverlapPair> Ends, Begins;
		TArray<int32> Others, Near;
		// The incremental update: the changed bodies (with whether each wants events), and the
		// ends and begins found, each as the two slots in registration order with their sequences.
		TArray<int32> ChangedSlots;
		TArray<uint8> ChangedWants;
		struct FSlotPair
		{
			uint64 SequenceA, SequenceB;
			int32 A, B;
		};
		TArray<FSlotPair> SlotPairs, SlotBegins;
	};
	// The bodies whose overlap answer may differ from their snapshots, kept by every hand that can
	// change one (each at most once, with its mark): a refresh that found a change or a body
	// without query collision, a hand on its overlap list, its registration. A whole update reads
	// these and no other body. Two more checks stand in for writers the scene cannot see: the
	// overlap-event switches are read again after any was written (SeenSwitchWrites, against
	// each slot's SeenSwitch), and the bodies are looked over for one being destroyed after any
	// object was (SeenDestroys).
	TArray<int32> OverlapDirty;
	TArray<uint8> OverlapDirtyMark;
	TArray<uint8> SeenSwitch;
	uint64 SeenSwitchWrites = ~0ull;
	uint64 SeenDestroys = ~0ull;
	void MarkOverlapDirty(int32 Slot);
	void ClearOverlapDirty();
	// Whether a registered body is being destroyed (marks the bodies whose switch was written).
	bool CheckBodiesForOverlapUpdate();
	// Each slot's readers: the slots whose snapshot partners hold it, once per entry (kept with
	// every change to the partners: SetSnapPartners, FollowListChange, RemovePrimitive).
	TArray<TArray<int32>> ListedBy;
	// The snapshot partners of Slot, read from its overlap list now.
	void SetSnapPartners(int32 Slot);
	void ClearSnapPartners(int32 Slot);
	void OnOverlapListChanged(UPrimitiveComponent* Component) override;
	// Per slot, for comparing each pair of the incremental update once (see CollectChangedOverlapPairs).
	TArray<uint32> PairChangedAt, PairVisited;
	uint32 PairToken = 0;
	// The single-body update from the marked bodies, the bodies whose lists hold it and the grid
	// (the pairs and events of comparing it with every candidate); false (nothing done) when it
	// is not registered or a body is being destroyed. Each marked body's state there (DirtyState:
	// 0 not a candidate, 1 a candidate without events, 2 one that wants them).
	bool CollectPairsWithOne(UPrimitiveComponent* Only, FOverlapScratch& Scratch);
	void EmitSlotPairsInOrder(FOverlapScratch& Scratch) const;
	// The steps of the full update: the candidates in registration order (with their places and
	// whether each wants events), the pairs of wanting candidates whose bounds touch (swept along
	// X), and each candidate compared with the later ones it may pair with (ends and begins found).
	void GatherOverlapCandidates(FOverlapScratch& Scratch);
	void FindTouchingPairsAlongX(FOverlapScratch& Scratch) const;
	void CompareCandidatePairs(FOverlapScratch& Scratch, const UPrimitiveComponent* Only, int32 OnlyPosition, bool bDirectPairs, bool bSnapshots);
	TArray<uint8> DirtyState;
	// Beside the slots, each one's snapshot as the same state (0 when not valid; kept wherever
	// the snapshot is taken or dropped).
	TArray<uint8> SnapState;
	// Why whole updates compared every pair, and how single-body updates were answered.
	int32 NumFullForGoing = 0, NumFullNested = 0, NumFullManyChanged = 0;
	int32 NumSingleUpdates = 0, NumSingleFromMarks = 0;
	// The watched regions (GetWatchedRegionStamp). A body counts in a watch by what the scene keeps
	// of it (filed with bounds, its object type, kept responses and owner), so that what it counted
	// in before a refresh is read before the refresh and compared with what it counts in after.
	struct FRegionWatch
	{
		uint32 Types = 0;
		ECollisionChannel Channel = ECC_Visibility;
		ECollisionResponse MinResponse = ECR_Block;
		FBox Box;
		const AActor* IgnoredOwner = nullptr;
		uint64 Stamp = 0;
		uint64 LastAsked = 0;
	};
	FRegionWatch RegionWatches[MaxRegionWatches];
	int32 NumRegionWatches = 0;
	uint64 RegionWatchAsks = 0;
	// One counter for every scene, so that no two watches anywhere share a stamp.
	static uint64 WatchCounter;
	bool CountsInWatch(const FRegionWatch& Watch, int32 Slot) const;
	// The watches (a bit each) the body in Slot counts in now.
	uint32 WatchesCounting(int32 Slot) const;
	// The body in Slot changed (or leaves): every watch it counted in before (CountedBefore) or
	// counts in now takes a new stamp.
	void NoteWatchedChange(int32 Slot, uint32 CountedBefore);

	TArray<TUniquePtr<FOverlapScratch>> OverlapScratch;
	int32 OverlapDepth = 0;
	// The latest records, oldest first; once full a ring whose oldest record is at OldestEvent,
	// put back in order when they are read.
	mutable TArray<FRecordedPhysicsEvent> Events;
	mutable int32 OldestEvent = 0;
};
