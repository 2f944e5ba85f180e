#include "Engine/Physics/KinematicPhysicsScene.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/StartupConsoleCommand.h"
#include "Engine/Framework/World.h"
#include "Engine/Object/ObjectChangeCounts.h"
#include "Engine/Physics/CollisionProfile.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	// FBox::Intersect, inline for the scene's inner loops (touching counts).
	inline bool BoundsTouch(const FBox& A, const FBox& B)
	{
		return A.IsValid && B.IsValid && A.Min.X <= B.Max.X && B.Min.X <= A.Max.X && A.Min.Y <= B.Max.Y && B.Min.Y <= A.Max.Y
			&& A.Min.Z <= B.Max.Z && B.Min.Z <= A.Max.Z;
	}

	// Field by field (a value that is not a number differs from itself: counted as a change).
	bool SameGeom(const FCollisionGeom& A, const FCollisionGeom& B)
	{
		return A.Kind == B.Kind && A.Center == B.Center && A.Rotation == B.Rotation && A.Axis == B.Axis && A.HalfLength == B.HalfLength
			&& A.Extent == B.Extent && A.Radius == B.Radius && A.bAxisAligned == B.bAxisAligned;
	}

	// Every field a geometry is made from (a value that is not a number differs from itself).
	bool SameShape(const FCollisionShape& A, const FCollisionShape& B)
	{
		return A.ShapeType == B.ShapeType && A.HalfExtentX == B.HalfExtentX && A.HalfExtentY == B.HalfExtentY
			&& A.HalfExtentZ == B.HalfExtentZ && A.Radius == B.Radius && A.HalfHeight == B.HalfHeight;
	}

	bool IsOverlapWith(const TArray<FOverlapInfo>& Infos, const UPrimitiveComponent* Other)
	{
		for (const FOverlapInfo& Info : Infos)
		{
			if (Info.OverlapInfo.Component.Get() == Other)
			{
				return true;
			}
		}
		return false;
	}
}

uint64 FKinematicPhysicsScene::ChangeCounter = 0;
uint64 FKinematicPhysicsScene::WatchCounter = 0;

FKinematicPhysicsScene::~FKinematicPhysicsScene()
{
	for (const int32 Slot : Order)
	{
		if (UPrimitiveComponent* Body = Slots[Slot].Body)
		{
			// Still marked as placed (as a component whose scene went), but no longer linked.
			Body->SetSceneLink(nullptr, Body->GetSceneIndex());
		}
	}
}

int32 FKinematicPhysicsScene::SlotOf(const UPrimitiveComponent* Component) const
{
	if (!Component || Component->GetRegisteredScene() != this)
	{
		return INDEX_NONE;
	}
	const int32 Slot = Component->GetSceneIndex();
	return Slot >= 0 && Slot < SlotBodies.Num() && SlotBodies.GetData()[Slot] == Component ? Slot : INDEX_NONE;
}

bool FKinematicPhysicsScene::IsRegistered(const UPrimitiveComponent* Component) const
{
	return SlotOf(Component) != INDEX_NONE;
}

void FKinematicPhysicsScene::AddPrimitive(UPrimitiveComponent* Component)
{
	if (!Component || IsRegistered(Component))
	{
		return;
	}
	int32 Slot;
	if (FreeSlots.Num() > 0)
	{
		Slot = FreeSlots.Pop();
	}
	else
	{
		if (Slots.Num() > EntrySlotMask)
		{
			UE_LOG(LogTemp, Error, TEXT("Collision scene: %s not added, the scene holds its most bodies"), *Component->GetName());
			return;
		}
		Slot = Slots.Num();
		Slots.AddDefaulted();
	}
	FBodySlot& Entry = Slots[Slot];
	Entry = FBodySlot();
	if (SnapState.Num() < Slots.Num())
	{
		SnapState.SetNum(Slots.Num());
	}
	SnapState[Slot] = 0;
	Entry.Body = Component;
	if (SlotBodies.Num() < Slots.Num())
	{
		SlotBodies.SetNum(Slots.Num());
		SlotDirty.SetNum(Slots.Num());
	}
	SlotBodies[Slot] = Component;
	SlotDirty[Slot] = 0;
	Entry.Owner = Component->GetOwner();
	Entry.Sequence = NextSequence++;
	if (SlotSequence.Num() < Slots.Num())
	{
		SlotSequence.SetNum(Slots.Num());
		SlotStamp.SetNum(Slots.Num());
		DensePosition.SetNum(Slots.Num());
		SlotChange.SetNum(Slots.Num());
	}
	SlotSequence[Slot] = Entry.Sequence;
	SlotStamp[Slot] = 0;
	DensePosition[Slot] = INDEX_NONE;
	if (OverlapDirtyMark.Num() < Slots.Num())
	{
		OverlapDirtyMark.SetNum(Slots.Num());
		SeenSwitch.SetNum(Slots.Num());
		ListedBy.SetNum(Slots.Num());
		PairChangedAt.SetNum(Slots.Num());
		PairVisited.SetNum(Slots.Num());
		DirtyState.SetNum(Slots.Num());
	}
	SeenSwitch[Slot] = Component->GetGenerateOverlapEvents() ? 1 : 0;
	Order.Add(Slot);
	Component->SetSceneLink(this, Slot);
	MarkOverlapDirty(Slot);
	RefreshSlot(Slot);
}

void FKinematicPhysicsScene::RemovePrimitive(UPrimitiveComponent* Component)
{
	const int32 Slot = SlotOf(Component);
	if (Slot == INDEX_NONE)
	{
		return;
	}
	if (Slots[Slot].bFiled)
	{
		MarkTypeChanged(Slots[Slot].FiledType);
	}
	NoteWatchedChange(Slot, 0u);
	RemoveFromGrid(Slot);
	SyncDense(Slot);
	Order.RemoveAt(Order.Find(Slot));
	ClearSnapPartners(Slot);
	Slots[Slot] = FBodySlot();
	SnapState[Slot] = 0;
	SlotBodies[Slot] = nullptr;
	SlotDirty[Slot] = 0;
	FreeSlots.Add(Slot);
	Component->SetSceneLink(nullptr, INDEX_NONE);
	// Its overlaps end without events on the others' side (it is leaving the world).
	// Only the lists that change are touched (a list's serial moves with every hand on it).
	const auto Drops = [Component](const FOverlapInfo& Info) {
		return Info.OverlapInfo.Component.Get(true) == Component || !Info.OverlapInfo.Component.Get();
	};
	for (const int32 Other : Order)
	{
		UPrimitiveComponent* OtherBody = Slots[Other].Body;
		if (OtherBody->GetOverlapInfos().ContainsByPredicate(Drops))
		{
			OtherBody->GetMutableOverlapInfos().RemoveAll(Drops);
		}
	}
	Component->GetMutableOverlapInfos().Reset();
}

void FKinematicPhysicsScene::OnPrimitiveMoved(UPrimitiveComponent* Component)
{
	const int32 Slot = SlotOf(Component);
	if (Slot != INDEX_NONE && !SlotDirty.GetData()[Slot])
	{
		SlotDirty.GetData()[Slot] = 1;
		Moved.Add(Slot);
	}
}

bool FKinematicPhysicsScene::CellRange(const FBox& Box, int32& X0, int32& Y0, int32& X1, int32& Y1)
{
	if (!Box.IsValid)
	{
		return false;
	}
	// Far out or not a number: no cells (the caller treats it as wide).
	constexpr double Limit = 1.0e9;
	const double Coords[4] = {Box.Min.X, Box.Min.Y, Box.Max.X, Box.Max.Y};
	for (const double C : Coords)
	{
		if (!(C > -Limit && C < Limit))
		{
			return false;
		}
	}
	// std::floor by truncation, exact here: the cell coordinates are far inside int32.
	const auto Floor = [](double V) {
		const int32 Truncated = int32(V);
		return double(Truncated) > V ? Truncated - 1 : Truncated;
	};
	X0 = Floor(Box.Min.X / CellSize);
	Y0 = Floor(Box.Min.Y / CellSize);
	X1 = Floor(Box.Max.X / CellSize);
	Y1 = Floor(Box.Max.Y / CellSize);
	return X1 - X0 < MaxCellSpan && Y1 - Y0 < MaxCellSpan;
}

void FKinematicPhysicsScene::RemoveFromGrid(int32 Slot)
{
	FBodySlot& Entry = Slots[Slot];
	if (!Entry.bFiled)
	{
		return;
	}
	Entry.bFiled = false;
	if (!bGridLive)
	{
		return;
	}
	const int32 Packed = PackEntry(Slot, Entry.FiledType);
	if (Entry.bWide)
	{
		Wide.RemoveAt(Wide.Find(Packed));
		Entry.bWide = false;
		return;
	}
	for (int32 X = Entry.X0; X <= Entry.X1; ++X)
	{
		for (int32 Y = Entry.Y0; Y <= Entry.Y1; ++Y)
		{
			TArray<int32>& Cell = Cells.FindOrAdd(CellKey(X, Y));
			const int32 At = Cell.Find(Packed);
			if (At != INDEX_NONE)
			{
				Cell.RemoveAtSwap(At);
			}
		}
	}
	Entry.X1 = Entry.X0 - 1;
	Entry.Y1 = Entry.Y0 - 1;
}

void FKinematicPhysicsScene::InsertIntoGrid(int32 Slot)
{
	FBodySlot& Entry = Slots[Slot];
	Entry.bFiled = true;
	Entry.FiledType = uint8(Entry.Body->GetCollisionObjectType());
	if (bGridLive)
	{
		FileInGrid(Slot);
	}
}

void FKinematicPhysicsScene::FileInGrid(int32 Slot)
{
	FBodySlot& Entry = Slots[Slot];
	const int32 Packed = PackEntry(Slot, Entry.FiledType);
	// A body without a shape has no bounds to find it by; it stays in the wide list, where every
	// query sees it (and skips it, as it has no geometry).
	int32 X0, Y0, X1, Y1;
	if (!Entry.bHasGeom || !CellRange(Entry.Bounds, X0, Y0, X1, Y1))
	{
		Entry.bWide = true;
		Wide.Add(Packed);
		return;
	}
	Entry.X0 = X0;
	Entry.Y0 = Y0;
	Entry.X1 = X1;
	Entry.Y1 = Y1;
	for (int32 X = X0; X <= X1; ++X)
	{
		for (int32 Y = Y0; Y <= Y1; ++Y)
		{
			Cells.FindOrAdd(CellKey(X, Y)).Add(Packed);
		}
	}
}

void FKinematicPhysicsScene::SyncDense(int32 Slot)
{
	const FBodySlot& Entry = Slots[Slot];
	int32 At = DensePosition[Slot];
	if (!Entry.bFiled)
	{
		if (At != INDEX_NONE)
		{
			Dense.RemoveAt(At);
			DensePosition[Slot] = INDEX_NONE;
			for (int32 Later = At; Later < Dense.Num(); ++Later)
			{
				DensePosition[Dense[Later].Slot] = Later;
			}
		}
		return;
	}
	if (At == INDEX_NONE)
	{
		// Before the first later-registered body.
		const uint64 Sequence = SlotSequence[Slot];
		int32 Low = 0, High = Dense.Num();
		while (Low < High)
		{
			const int32 Mid = (Low + High) / 2;
			if (SlotSequence[Dense[Mid].Slot] < Sequence)
			{
				Low = Mid + 1;
			}
			else
			{
				High = Mid;
			}
		}
		At = Low;
		Dense.Insert(FDenseEntry{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0u, Slot}, At);
		for (int32 Later = At; Later < Dense.Num(); ++Later)
		{
			DensePosition[Dense[Later].Slot] = Later;
		}
	}
	FDenseEntry& D = Dense[At];
	const FBox& B = Entry.Bounds;
	D.MinX = B.Min.X;
	D.MinY = B.Min.Y;
	D.MinZ = B.Min.Z;
	D.MaxX = B.Max.X;
	D.MaxY = B.Max.Y;
	D.MaxZ = B.Max.Z;
	D.TypeBit = Entry.bHasGeom && B.IsValid ? 1u << Entry.FiledType : 0u;
}

void FKinematicPhysicsScene::RefreshSlot(int32 Slot)
{
	const uint32 Watching = NumRegionWatches > 0 ? WatchesCounting(Slot) : 0u;
	if (RefreshSlotFiling(Slot))
	{
		SyncDense(Slot);
		// A body filed before or after the refresh has just taken a fresh stamp for its type.
		SlotChange[Slot] = ChangeCounter;
		MarkOverlapDirty(Slot);
		NoteWatchedChange(Slot, Watching);
	}
	else if (!Slots[Slot].bKeptQuery)
	{
		// Without query collision the refresh leaves its object type and responses unread.
		MarkOverlapDirty(Slot);
	}
}

bool FKinematicPhysicsScene::RefreshSlotFiling(int32 Slot)
{
	FBodySlot& Entry = Slots[Slot];
	SlotDirty[Slot] = 0;
	const UPrimitiveComponent* Body = Entry.Body;
	// A body without query collision answers no query: it is filed nowhere until it has it again,
	// and no query reads its shape meanwhile.
	const bool bQuery = QueryEnabled(Slot);
	// Without query collision before and now: the body stays filed nowhere with no shape, and its
	// object type and responses are read afresh once it has query collision again (its kept ones
	// count only while it has it), so nothing a query reads can have changed.
	if (!bQuery && Entry.bKept && !Entry.bKeptQuery)
	{
		return false;
	}
	// What the queries read of the body besides its shape, against what the last refresh saw.
	const uint8 Type = uint8(Body->GetCollisionObjectType());
	const FCollisionResponseContainer& Responses = Body->GetCollisionResponseToChannels();
	const bool bSettingsSame = Entry.bKept && Entry.bKeptQuery == bQuery && Entry.KeptType == Type
		&& std::memcmp(Entry.KeptResponses.EnumArray, Responses.EnumArray, sizeof(Responses.EnumArray)) == 0;
	Entry.bKept = true;
	Entry.bKeptQuery = bQuery;
	Entry.KeptType = Type;
	Entry.KeptResponses = Responses;
	FCollisionShape Shape;
	FVector Center;
	FQuat Rotation;
	const bool bShape = bQuery && Body->GetShapeGeometry(Shape, Center, Rotation);
	// The same shape and rotation as the kept geometry was made from (compared by value, so that a
	// value that is not a number never matches): the geometry is the kept one at the new centre,
	// the bounds the kept half size about it, exactly as making them afresh would give.
	const bool bSameMaking = bShape && Entry.bHasGeom && SameShape(Shape, Entry.KeptShape) && Rotation == Entry.KeptRotation;
	FCollisionGeom Made;
	FBox Bounds;
	if (bSameMaking)
	{
		Bounds = FBox(Center - Entry.KeptHalf, Center + Entry.KeptHalf);
	}
	else if (bShape)
	{
		Made = FCollisionGeom::Make(Shape, Center, Rotation);
		Bounds = Made.GetBounds();
	}
	// Field by field, so that a value that is not a number counts as changed.
	const bool bGeomSame = bSameMaking ? Center == Entry.Geom.Center && Bounds == Entry.Bounds
		: bShape					   ? Entry.bHasGeom && SameGeom(Made, Entry.Geom) && Bounds == Entry.Bounds
									   : !Entry.bHasGeom && Entry.Bounds == FBox();
	// Nothing a query reads changed (a move back to the same place, a turn about Z of an upright
	// capsule): the body stays filed as it is, and the change stamps stand. A refresh leaves a body
	// filed exactly when it has query collision, under its object type.
	if (bSettingsSame && bGeomSame && Entry.bFiled == bQuery && (!bQuery || Entry.FiledType == Type))
	{
		return false;
	}
	// Whatever made the body dirty changes what the queries over its type may answer.
	if (Entry.bFiled)
	{
		MarkTypeChanged(Entry.FiledType);
	}
	// The geometry serial moves only when the kept geometry or bounds come out different.
	if (!bGeomSame)
	{
		++Entry.GeomSerial;
	}
	Entry.bHasGeom = bShape;
	if (bSameMaking)
	{
		Entry.Geom.Center = Center;
	}
	else if (bShape)
	{
		Entry.Geom = Made;
		Entry.KeptShape = Shape;
		Entry.KeptRotation = Rotation;
		Entry.KeptHalf = Made.GetBoundsHalfExtent();
	}
	Entry.Bounds = Bounds;
	if (!bQuery)
	{
		RemoveFromGrid(Slot);
		return true;
	}
	// Without the grid (a small scene) the body is only filed under its object type.
	if (!bGridLive)
	{
		Entry.bFiled = true;
		Entry.FiledType = Type;
		MarkTypeChanged(Entry.FiledType);
		return true;
	}
	int32 X0, Y0, X1, Y1;
	const bool bFits = Entry.bHasGeom && CellRange(Entry.Bounds, X0, Y0, X1, Y1);
	if (bFits && Entry.bFiled && !Entry.bWide && Entry.FiledType == Type && X0 == Entry.X0 && Y0 == Entry.Y0 && X1 == Entry.X1
		&& Y1 == Entry.Y1)
	{
		return true;
	}
	RemoveFromGrid(Slot);
	InsertIntoGrid(Slot);
	MarkTypeChanged(Entry.FiledType);
	return true;
}

bool FKinematicPhysicsScene::KeptGeometryIsFresh()
{
	FlushMoved();
	for (const int32 Slot : Order)
	{
		const FBodySlot& Entry = Slots[Slot];
		FCollisionShape Shape;
		FVector Center;
		FQuat Rotation;
		const bool bShape = QueryEnabled(Slot) && Entry.Body->GetShapeGeometry(Shape, Center, Rotation);
		if (bShape != Entry.bHasGeom)
		{
			return false;
		}
		if (!bShape)
		{
			continue;
		}
		const FCollisionGeom Fresh = FCollisionGeom::Make(Shape, Center, Rotation);
		const FBox Bounds = Fresh.GetBounds();
		if (!SameGeom(Fresh, Entry.Geom) || !(Bounds == Entry.Bounds))
		{
			return false;
		}
	}
	return true;
}

void FKinematicPhysicsScene::BuildGrid()
{
	bGridLive = true;
	for (const int32 Slot : Order)
	{
		if (Slots[Slot].bFiled)
		{
			FileInGrid(Slot);
		}
	}
}

void FKinematicPhysicsScene::FlushMoved()
{
	if (!bBroadphase)
	{
		// The reference mode keeps nothing: every body's geometry is read afresh.
		for (const int32 Slot : Order)
		{
			RefreshSlot(Slot);
		}
		Moved.Reset();
		return;
	}
	for (int32 I = 0; I < Moved.Num(); ++I)
	{
		const int32 Slot = Moved[I];
		if (SlotBodies[Slot] && SlotDirty[Slot])
		{
			RefreshSlot(Slot);
		}
	}
	Moved.Reset();
}

uint32 FKinematicPhysicsScene::QueryTypes(const FCollisionQuerySpec& Spec, bool bBlockOnly)
{
	if (Spec.bByObjectType)
	{
		return Spec.ObjectParams.ObjectTypesToQuery;
	}
	// A body's response is the lesser of its own and the query's for its type.
	return Spec.QueryResponses.GetChannelsAtLeast(bBlockOnly ? ECR_Block : ECR_Overlap);
}

void FKinematicPhysicsScene::GatherCandidates(const FBox& Box, uint32 Types, TArray<int32>& OutSlots)
{
	constexpr int32 InsertionSortLimit = 48;
	static_assert(ECC_MAX <= 32, "a query's object types are bits of one word");
	OutSlots.Reset();
	FlushMoved();
	int32 X0, Y0, X1, Y1;
	if (!bBroadphase)
	{
		OutSlots = Order;
		return;
	}
	if (Dense.Num() <= DenseScanLimit)
	{
		// A bounds test per body, in registration order: the grid's answer without its cells.
		if (!Box.IsValid)
		{
			return;
		}
		const double MinX = Box.Min.X, MinY = Box.Min.Y, MinZ = Box.Min.Z;
		const double MaxX = Box.Max.X, MaxY = Box.Max.Y, MaxZ = Box.Max.Z;
		for (const FDenseEntry& D : Dense)
		{
			if ((D.TypeBit & Types) && MinX <= D.MaxX && D.MinX <= MaxX && MinY <= D.MaxY && D.MinY <= MaxY && MinZ <= D.MaxZ
				&& D.MinZ <= MaxZ)
			{
				OutSlots.Add(D.Slot);
			}
		}
		return;
	}
	if (!bGridLive)
	{
		BuildGrid();
	}
	if (!CellRange(Box, X0, Y0, X1, Y1) || int64(X1 - X0 + 1) * int64(Y1 - Y0 + 1) > int64(Order.Num()))
	{
		for (const int32 Slot : Order)
		{
			const FBodySlot& Entry = Slots.GetData()[Slot];
			if (Entry.bFiled && ((Types >> Entry.FiledType) & 1u))
			{
				OutSlots.Add(Slot);
			}
		}
		return;
	}
	const uint32 Stamp = ++StampCounter;
	if (Stamp == 0)
	{
		for (uint32& Mark : SlotStamp)
		{
			Mark = 0;
		}
		StampCounter = 1;
	}
	const uint32 Mark = StampCounter;
	// Each slot is taken once, so the registered bodies bound the count: the list is written in
	// place and cut to its length at the end.
	const int32 Capacity = Order.Num();
	// Written into a buffer that only grows (so that no query clears a list of every body) and
	// copied out at its length.
	if (GatherBuffer.Num() < Capacity)
	{
		GatherBuffer.SetNum(Capacity);
	}
	int32* Out = GatherBuffer.GetData();
	uint32* Marks = SlotStamp.GetData();
	int32 Num = 0;
	const FBodySlot* const SlotData = Slots.GetData();
	// Every caller skips a body whose bounds do not touch its box, so such a body is left out here.
	auto Take = [Out, Marks, Mark, Capacity, Types, SlotData, &Box, &Num](int32 Packed) {
		if (!((Types >> (uint32(Packed) >> EntryTypeShift)) & 1u))
		{
			return;
		}
		const int32 Slot = Packed & EntrySlotMask;
		if (Marks[Slot] != Mark && Num < Capacity && BoundsTouch(Box, SlotData[Slot].Bounds))
		{
			Marks[Slot] = Mark;
			Out[Num++] = Slot;
		}
	};
	for (const int32 Packed : Wide)
	{
		Take(Packed);
	}
	for (int32 X = X0; X <= X1; ++X)
	{
		for (int32 Y = Y0; Y <= Y1; ++Y)
		{
			if (const TArray<int32>* Found = Cells.Find(CellKey(X, Y)))
			{
				for (const int32 Packed : *Found)
				{
					Take(Packed);
				}
			}
		}
	}
	// Into registration order. A few dozen: an insertion sort. Many candidates among few bodies:
	// the marks are read off in the bodies' order. More: the general sort.
	if (Num > InsertionSortLimit && int64(Num) * 8 >= int64(Order.Num()))
	{
		Num = 0;
		for (const int32 Slot : Order)
		{
			if (Marks[Slot] == Mark && Num < Capacity)
			{
				Out[Num++] = Slot;
			}
		}
		OutSlots.Reset();
		OutSlots.Append(Out, Num);
		return;
	}
	OutSlots.Reset();
	OutSlots.Append(Out, Num);
	if (Num > InsertionSortLimit)
	{
		std::sort(OutSlots.begin(), OutSlots.end(), [this](int32 A, int32 B) { return SlotSequence[A] < SlotSequence[B]; });
		return;
	}
	int32* Data = OutSlots.GetData();
	const uint64* Sequence = SlotSequence.GetData();
	for (int32 I = 1; I < Num; ++I)
	{
		const int32 Slot = Data[I];
		const uint64 Key = Sequence[Slot];
		int32 J = I;
		for (; J > 0 && Sequence[Data[J - 1]] > Key; --J)
		{
			Data[J] = Data[J - 1];
		}
		Data[J] = Slot;
	}
}

const TArray<int32>* FKinematicPhysicsScene::FCellTable::Find(uint64 Key) const
{
	const int32 Capacity = Keys.Num();
	if (Capacity == 0)
	{
		return nullptr;
	}
	const uint64 Mask = uint64(Capacity - 1);
	for (uint64 At = Hash(Key) & Mask;; At = (At + 1) & Mask)
	{
		const int32 List = Lists[int32(At)];
		if (List == INDEX_NONE)
		{
			return nullptr;
		}
		if (Keys[int32(At)] == Key)
		{
			return &Cells[List];
		}
	}
}

TArray<int32>& FKinematicPhysicsScene::FCellTable::FindOrAdd(uint64 Key)
{
	// At most half full.
	if (2 * (Cells.Num() + 1) > Keys.Num())
	{
		Grow();
	}
	const uint64 Mask = uint64(Keys.Num() - 1);
	uint64 At = Hash(Key) & Mask;
	for (; Lists[int32(At)] != INDEX_NONE; At = (At + 1) & Mask)
	{
		if (Keys[int32(At)] == Key)
		{
			return Cells[Lists[int32(At)]];
		}
	}
	Keys[int32(At)] = Key;
	Lists[int32(At)] = Cells.Num();
	return Cells.AddDefaulted_GetRef();
}

void FKinematicPhysicsScene::FCellTable::Grow()
{
	const int32 Capacity = FMath::Max(64, Keys.Num() * 2);
	TArray<uint64> OldKeys = MoveTemp(Keys);
	TArray<int32> OldLists = MoveTemp(Lists);
	Keys.Init(0, Capacity);
	Lists.Init(INDEX_NONE, Capacity);
	const uint64 Mask = uint64(Capacity - 1);
	for (int32 I = 0; I < OldKeys.Num(); ++I)
	{
		if (OldLists[I] == INDEX_NONE)
		{
			continue;
		}
		uint64 At = Hash(OldKeys[I]) & Mask;
		while (Lists[int32(At)] != INDEX_NONE)
		{
			At = (At + 1) & Mask;
		}
		Keys[int32(At)] = OldKeys[I];
		Lists[int32(At)] = OldLists[I];
	}
}

FKinematicPhysicsScene::FIgnoreSet::FIgnoreSet(const FCollisionQueryParams* Params)
{
	if (!Params)
	{
		return;
	}
	for (const TWeakObjectPtr<AActor>& Actor : Params->GetIgnoredActors())
	{
		if (const AActor* Live = Actor.Get())
		{
			Add(0, Live);
		}
	}
	for (const TWeakObjectPtr<UPrimitiveComponent>& Component : Params->GetIgnoredComponents())
	{
		if (const UPrimitiveComponent* Live = Component.Get())
		{
			Add(1, Live);
		}
	}
}

void FKinematicPhysicsScene::FIgnoreSet::Add(int32 Kind, const void* Pointer)
{
	if (Num[Kind] < Inline)
	{
		Inlined[Kind][Num[Kind]++] = Pointer;
	}
	else
	{
		More[Kind].Add(Pointer);
	}
}

bool FKinematicPhysicsScene::FIgnoreSet::Has(int32 Kind, const void* Pointer) const
{
	for (int32 I = 0; I < Num[Kind]; ++I)
	{
		if (Inlined[Kind][I] == Pointer)
		{
			return true;
		}
	}
	return More[Kind].Num() > 0 && More[Kind].Contains(Pointer);
}

bool FKinematicPhysicsScene::FIgnoreSet::Contains(const AActor* Actor, const UPrimitiveComponent* Component) const
{
	return (Actor && Has(0, Actor)) || (Component && Has(1, Component));
}

bool FKinematicPhysicsScene::QueryEnabled(int32 Slot) const
{
	const FBodySlot& Entry = Slots.GetData()[Slot];
	const UPrimitiveComponent* Body = Entry.Body;
	const AActor* Owner = Entry.Owner;
	return IsValid(Body) && CollisionEnabledHasQuery(Body->GetCollisionEnabled()) && (!Owner || Owner->GetActorEnableCollision());
}

ECollisionResponse FKinematicPhysicsScene::ResponseTo(int32 Slot, const FCollisionQuerySpec& Spec, const FIgnoreSet& Ignored) const
{
	const FBodySlot& Entry = Slots.GetData()[Slot];
	const UPrimitiveComponent* Body = Entry.Body;
	if (!QueryEnabled(Slot))
	{
		return ECR_Ignore;
	}
	if (Ignored.Contains(Entry.Owner, Body))
	{
		return ECR_Ignore;
	}
	if (Spec.bByObjectType)
	{
		return Spec.ObjectParams.Contains(Body->GetCollisionObjectType()) ? ECR_Block : ECR_Ignore;
	}
	const ECollisionResponse Own = Body->GetCollisionResponseToChannel(Spec.Channel);
	const ECollisionResponse Query = Spec.QueryResponses.GetResponse(Body->GetCollisionObjectType());
	ECollisionResponse R = FMath::Min(Own, Query);
	if (Spec.Params && ((R == ECR_Block && Spec.Params->bIgnoreBlocks) || (R == ECR_Overlap && Spec.Params->bIgnoreTouches)))
	{
		R = ECR_Ignore;
	}
	return R;
}

bool FKinematicPhysicsScene::Trace(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start, const FVector& End,
	const FCollisionQuerySpec& Spec, bool bMulti, TArray<FHitResult>& OutHits)
{
	OutHits.Reset();
	const FCollisionGeom Moving = FCollisionGeom::Make(Shape, Start, Rotation);
	const FVector Delta = End - Start;
	const double Length = Delta.Size();
	const bool bFindInitial = !Spec.Params || Spec.Params->bFindInitialOverlaps;
	FHitResult Block;
	bool bHasBlock = false;
	TArray<FHitResult>& Touches = TouchScratch;
	Touches.Reset();
	double Limit = 1.0;
	const FIgnoreSet Ignored(Spec.Params);
	// The box the moving shape passes through (the first test against each body).
	FBox SweptBounds = Moving.GetBounds();
	{
		// SweptBounds += SweptBounds.ShiftBy(Delta), with the same steps inline: the shifted box's
		// corners taken in one at a time, axis by axis.
		const auto SweepAxis = [](double& Low, double& High, double Shift) {
			const double ShiftedLow = Low + Shift;
			const double ShiftedHigh = High + Shift;
			Low = FMath::Min(FMath::Min(Low, ShiftedLow), ShiftedHigh);
			High = FMath::Max(FMath::Max(High, ShiftedLow), ShiftedHigh);
		};
		SweepAxis(SweptBounds.Min.X, SweptBounds.Max.X, Delta.X);
		SweepAxis(SweptBounds.Min.Y, SweptBounds.Max.Y, Delta.Y);
		SweepAxis(SweptBounds.Min.Z, SweptBounds.Max.Z, Delta.Z);
	}
	SweptBounds = SweptBounds.ExpandBy(CollisionGeometry::Skin);
	TArray<int32>& Candidates = QueryScratch;
	GatherCandidates(SweptBounds, QueryTypes(Spec, !bMulti), Candidates);
	const FBodySlot* const SlotData = Slots.GetData();
	for (const int32 Slot : Candidates)
	{
		const FBodySlot& Entry = SlotData[Slot];
		// The bounds first: cheaper than the response, and most candidates fail them.
		if (!Entry.bHasGeom || !BoundsTouch(SweptBounds, Entry.Bounds))
		{
			continue;
		}
		const ECollisionResponse Response = ResponseTo(Slot, Spec, Ignored);
		if (Response == ECR_Ignore || (!bMulti && Response != ECR_Block && !Spec.bByObjectType))
		{
			continue;
		}
		const FCollisionGeom& Target = Entry.Geom;
		// Once a block is known, later bodies are swept only up to it: a contact beyond it is
		// dropped in any case.
		const bool bShortened = Limit < 1.0 && Limit > 1e-6;
		FSweepContact Contact;
		if (!CollisionGeometry::Sweep(Moving, bShortened ? Delta * Limit : Delta, Target, Contact)
			|| (Contact.bStartPenetrating && !bFindInitial))
		{
			continue;
		}
		if (bShortened)
		{
			Contact.Time *= Limit;
		}
		FHitResult Hit(Start, End);
		Hit.Time = float(Contact.Time);
		Hit.Distance = float(Contact.Time * Length);
		Hit.Location = Start + Delta * Contact.Time;
		Hit.ImpactPoint = Contact.ImpactPoint;
		Hit.Normal = Contact.Normal;
		Hit.ImpactNormal = Contact.Normal;
		Hit.bStartPenetrating = Contact.bStartPenetrating;
		Hit.PenetrationDepth = float(Contact.PenetrationDepth);
		Hit.SetActorAndComponent(Entry.Owner, Entry.Body);
		// Object-type queries: single traces take the first hit as their block, multi traces
		// report every hit as a touch.
		const bool bBlocking = Spec.bByObjectType ? !bMulti : Response == ECR_Block;
		Hit.bBlockingHit = bBlocking;
		if (bBlocking)
		{
			if (!bHasBlock || Contact.Time < Block.Time)
			{
				Block = Hit;
				bHasBlock = true;
				Limit = Contact.Time;
			}
			// A single trace blocked at its start is decided: only an earlier block could replace
			// this one (a floor probe in a crowd stops at the first body it starts in).
			if (!bMulti && Block.Time <= 0.0f)
			{
				break;
			}
		}
		else
		{
			Touches.Add(Hit);
		}
	}
	if (bMulti)
	{
		for (const FHitResult& Touch : Touches)
		{
			if (!bHasBlock || Touch.Time <= Block.Time)
			{
				OutHits.Add(Touch);
			}
		}
		const auto Earlier = [](const FHitResult& A, const FHitResult& B) { return A.Time < B.Time; };
		// By time, ties in the order found. Times that are numbers order strictly, so every stable
		// sort gives the same order: a few hits take an insertion sort, which needs no buffer.
		constexpr int32 InsertionSortLimit = 16;
		bool bNumbers = OutHits.Num() <= InsertionSortLimit;
		for (int32 I = 0; bNumbers && I < OutHits.Num(); ++I)
		{
			bNumbers = OutHits[I].Time == OutHits[I].Time;
		}
		if (bNumbers)
		{
			FHitResult* Data = OutHits.GetData();
			for (int32 I = 1; I < OutHits.Num(); ++I)
			{
				if (!Earlier(Data[I], Data[I - 1]))
				{
					continue;
				}
				FHitResult Moving = MoveTemp(Data[I]);
				int32 J = I;
				for (; J > 0 && Earlier(Moving, Data[J - 1]); --J)
				{
					Data[J] = MoveTemp(Data[J - 1]);
				}
				Data[J] = MoveTemp(Moving);
			}
		}
		else
		{
			std::stable_sort(OutHits.begin(), OutHits.end(), Earlier);
		}
		Touches.Reset();
	}
	if (bHasBlock)
	{
		OutHits.Add(Block);
	}
	return Spec.bByObjectType ? OutHits.Num() > 0 : bHasBlock;
}

bool FKinematicPhysicsScene::Overlap(const FCollisionShape& Shape, const FVector& Position, const FQuat& Rotation,
	const FCollisionQuerySpec& Spec, bool bAnyOnly, bool bBlockingOnly, TArray<FOverlapResult>& OutOverlaps)
{
	OutOverlaps.Reset();
	const FCollisionGeom Query = FCollisionGeom::Make(Shape, Position, Rotation);
	const FBox QueryBounds = Query.GetBounds();
	bool bBlocking = false;
	const FIgnoreSet Ignored(Spec.Params);
	TArray<int32>& Candidates = QueryScratch;
	GatherCandidates(QueryBounds, QueryTypes(Spec, bBlockingOnly), Candidates);
	const FBodySlot* const SlotData = Slots.GetData();
	for (const int32 Slot : Candidates)
	{
		const FBodySlot& Entry = SlotData[Slot];
		if (!Entry.bHasGeom || !BoundsTouch(QueryBounds, Entry.Bounds))
		{
			continue;
		}
		const ECollisionResponse Response = ResponseTo(Slot, Spec, Ignored);
		if (Response == ECR_Ignore || (bBlockingOnly && Response != ECR_Block) || !CollisionGeometry::Overlap(Query, Entry.Geom))
		{
			continue;
		}
		FOverlapResult Result;
		Result.OverlapObjectHandle = Entry.Owner;
		Result.Component = Entry.Body;
		Result.bBlockingHit = !Spec.bByObjectType && Response == ECR_Block;
		bBlocking = bBlocking || Result.bBlockingHit;
		OutOverlaps.Add(Result);
		if (bAnyOnly)
		{
			break;
		}
	}
	if (Spec.bByObjectType || (bAnyOnly && !bBlockingOnly))
	{
		return OutOverlaps.Num() > 0;
	}
	return bBlocking;
}

bool FKinematicPhysicsScene::ComponentEncroachesBlocking(const UPrimitiveComponent* Component, const FVector& Location,
	const FQuat& Rotation, FVector* OutAdjustment)
{
	FCollisionShape Shape;
	if (!Component || !Component->GetCollisionShape(Shape))
	{
		return false;
	}
	const FCollisionGeom Test = FCollisionGeom::Make(Shape, Location, Rotation);
	const FBox Bounds = Test.GetBounds();
	const AActor* Owner = Component->GetOwner();
	bool bEncroaches = false;
	FVector Push = FVector::ZeroVector;
	// Only the types the component blocks can encroach on it.
	const uint32 Types = Component->GetCollisionResponseToChannels().GetChannelsAtLeast(ECR_Block);
	TArray<int32>& Candidates = QueryScratch;
	GatherCandidates(Bounds, Types, Candidates);
	for (const int32 Slot : Candidates)
	{
		const FBodySlot& Entry = Slots[Slot];
		UPrimitiveComponent* Body = Entry.Body;
		if (Body == Component || (Owner && Entry.Owner == Owner) || !QueryEnabled(Slot))
		{
			continue;
		}
		if (Component->GetCollisionResponseToChannel(Body->GetCollisionObjectType()) != ECR_Block
			|| Body->GetCollisionResponseToChannel(Component->GetCollisionObjectType()) != ECR_Block)
		{
			continue;
		}
		if (!Entry.bHasGeom || !Bounds.Intersect(Entry.Bounds))
		{
			continue;
		}
		const FCollisionGeom& Target = Entry.Geom;
		const double Gap = CollisionGeometry::CoreDistanceOnly(Test, Target) - (Test.Radius + Target.Radius);
		// Touching is not encroaching.
		if (Gap >= -CollisionGeometry::Skin)
		{
			continue;
		}
		bEncroaches = true;
		FSweepContact Contact;
		CollisionGeometry::Sweep(Test, FVector::ZeroVector, Target, Contact);
		Push += Contact.Normal * (Contact.PenetrationDepth + 0.125);
	}
	if (OutAdjustment)
	{
		*OutAdjustment = Push;
	}
	return bEncroaches;
}

bool FKinematicPhysicsScene::CandidateWants(int32 Slot, const UPrimitiveComponent* Body) const
{
	// The body's own flag first: most bodies that want no events are passed over without reading
	// their owner or asking for their shape (the same answer, in any order).
	FCollisionShape Shape;
	return Body->GetGenerateOverlapEvents() && QueryEnabled(Slot) && Body->GetCollisionShape(Shape);
}

void FKinematicPhysicsScene::DropSnapshot(int32 Slot)
{
	Slots[Slot].Snap.bValid = false;
	SnapState[Slot] = 0;
	ClearSnapPartners(Slot);
}

uint32 FKinematicPhysicsScene::TakePairTokens(uint32 Count)
{
	if (PairToken > 0xF0000000u)
	{
		PairChangedAt.Init(0, PairChangedAt.Num());
		PairVisited.Init(0, PairVisited.Num());
		PairToken = 0;
	}
	const uint32 Base = PairToken;
	PairToken += Count;
	return Base;
}

bool FKinematicPhysicsScene::PairOverlaps(int32 SlotA, int32 SlotB) const
{
	const FBodySlot& EA = Slots[SlotA];
	const FBodySlot& EB = Slots[SlotB];
	// Both want overlap events, so both have query collision and a shape. The kept bounds first
	// (beside the slots, no body read), then the owners and responses, then the shapes; every test
	// only reads, so their order does not change the answer.
	if (!EA.bHasGeom || !EB.bHasGeom || !BoundsTouch(EA.Bounds, EB.Bounds) || EA.Owner == EB.Owner)
	{
		return false;
	}
	const UPrimitiveComponent* A = EA.Body;
	const UPrimitiveComponent* B = EB.Body;
	const ECollisionResponse RA = A->GetCollisionResponseToChannel(B->GetCollisionObjectType());
	const ECollisionResponse RB = B->GetCollisionResponseToChannel(A->GetCollisionObjectType());
	if (FMath::Min(RA, RB) == ECR_Ignore || (RA == ECR_Block && RB == ECR_Block))
	{
		return false;
	}
	// CollisionGeometry::Overlap of the kept shapes, whose bounds (the same boxes it would build
	// again) touch.
	return CollisionGeometry::OverlapWithinBounds(EA.Geom, EB.Geom);
}

bool FKinematicPhysicsScene::PairKnownTo(const UPrimitiveComponent* A, const UPrimitiveComponent* B, uint64 Update) const
{
	const int32 SlotA = SlotOf(A), SlotB = SlotOf(B);
	return Update != 0 && SlotA != INDEX_NONE && SlotB != INDEX_NONE && Slots[SlotA].Snap.bValid && Slots[SlotB].Snap.bValid
		&& Slots[SlotA].Snap.TakenIn <= Update && Slots[SlotB].Snap.TakenIn <= Update;
}

void FKinematicPhysicsScene::FollowListChange(UPrimitiveComponent* Body, uint32 SerialBefore, const UPrimitiveComponent* Partner, bool bAdded)
{
	FBodySlot::FOverlapSnapshot& Snap = Slots[SlotOf(Body)].Snap;
	// Only a list that no other hand touched since its snapshot, changed by this one step; any
	// other stays apart from its snapshot (its serial only grows), so it counts as changed.
	if (Snap.InfoSerial != SerialBefore || Body->GetOverlapInfoSerial() != SerialBefore + 1)
	{
		return;
	}
	Snap.InfoSerial = Body->GetOverlapInfoSerial();
	const int32 BodySlot = SlotOf(Body);
	const int32 PartnerSlot = SlotOf(Partner);
	if (bAdded)
	{
		Snap.Partners.Add(PartnerSlot);
		ListedBy[PartnerSlot].Add(BodySlot);
	}
	else
	{
		const int32 Removed = Snap.Partners.RemoveAll([PartnerSlot](int32 Other) { return Other == PartnerSlot; });
		TArray<int32>& Readers = ListedBy[PartnerSlot];
		for (int32 K = 0; K < Removed; ++K)
		{
			const int32 At = Readers.Find(BodySlot);
			if (At != INDEX_NONE)
			{
				Readers.RemoveAtSwap(At, 1, false);
			}
		}
	}
}

void FKinematicPhysicsScene::EndPair(UPrimitiveComponent* A, UPrimitiveComponent* B, uint64 Update)
{
	const bool bFollow = PairKnownTo(A, B, Update);
	const uint32 SerialA = A->GetOverlapInfoSerial(), SerialB = B->GetOverlapInfoSerial();
	A->GetMutableOverlapInfos().RemoveAll([B](const FOverlapInfo& Info) { return Info.OverlapInfo.Component.Get() == B; });
	B->GetMutableOverlapInfos().RemoveAll([A](const FOverlapInfo& Info) { return Info.OverlapInfo.Component.Get() == A; });
	if (bFollow)
	{
		FollowListChange(A, SerialA, B, false);
		FollowListChange(B, SerialB, A, false);
	}
	const TWeakObjectPtr<UPrimitiveComponent> WeakA(A), WeakB(B);
	A->OnComponentEndOverlap.Broadcast(A, B->GetOwner(), B, 0);
	if (WeakA.Get() && WeakB.Get())
	{
		B->OnComponentEndOverlap.Broadcast(B, A->GetOwner(), A, 0);
	}
}

void FKinematicPhysicsScene::BeginPair(UPrimitiveComponent* A, UPrimitiveComponent* B, uint64 Update)
{
	const bool bFollow = PairKnownTo(A, B, Update);
	const uint32 SerialA = A->GetOverlapInfoSerial(), SerialB = B->GetOverlapInfoSerial();
	A->GetMutableOverlapInfos().Add(FOverlapInfo(B));
	B->GetMutableOverlapInfos().Add(FOverlapInfo(A));
	if (bFollow)
	{
		FollowListChange(A, SerialA, B, true);
		FollowListChange(B, SerialB, A, true);
	}
	const TWeakObjectPtr<UPrimitiveComponent> WeakA(A), WeakB(B);
	FHitResult NoSweep;
	NoSweep.SetActorAndComponent(B->GetOwner(), B);
	A->OnComponentBeginOverlap.Broadcast(A, B->GetOwner(), B, 0, false, NoSweep);
	if (WeakA.Get() && WeakB.Get())
	{
		NoSweep.SetActorAndComponent(A->GetOwner(), A);
		B->OnComponentBeginOverlap.Broadcast(B, A->GetOwner(), A, 0, false, NoSweep);
	}
}

void FKinematicPhysicsScene::TakeOverlapSnapshot(int32 Slot, bool bWants)
{
	FBodySlot& Entry = Slots[Slot];
	const UPrimitiveComponent* Body = Entry.Body;
	FBodySlot::FOverlapSnapshot& Snap = Entry.Snap;
	Snap.bValid = true;
	SnapState[Slot] = bWants ? 2 : 1;
	// Taken while the latest update begun compares its pairs (no other begins before it dispatches).
	Snap.TakenIn = UpdateCounter;
	Snap.bWants = bWants;
	Snap.ObjectType = uint8(Body->GetCollisionObjectType());
	Snap.GeomSerial = Entry.GeomSerial;
	Snap.InfoSerial = Body->GetOverlapInfoSerial();
	Snap.Responses = Body->GetCollisionResponseToChannels();
}

void FKinematicPhysicsScene::ClearSnapPartners(int32 Slot)
{
	TArray<int32>& Partners = Slots[Slot].Snap.Partners;
	for (const int32 Partner : Partners)
	{
		if (Partner != INDEX_NONE)
		{
			TArray<int32>& Readers = ListedBy[Partner];
			const int32 At = Readers.Find(Slot);
			if (At != INDEX_NONE)
			{
				Readers.RemoveAtSwap(At, 1, false);
			}
		}
	}
	Partners.Reset();
}

void FKinematicPhysicsScene::SetSnapPartners(int32 Slot)
{
	ClearSnapPartners(Slot);
	TArray<int32>& Partners = Slots[Slot].Snap.Partners;
	for (const FOverlapInfo& Info : Slots[Slot].Body->GetOverlapInfos())
	{
		const int32 Partner = SlotOf(Info.OverlapInfo.Component.Get());
		Partners.Add(Partner);
		if (Partner != INDEX_NONE)
		{
			ListedBy[Partner].Add(Slot);
		}
	}
}

void FKinematicPhysicsScene::MarkOverlapDirty(int32 Slot)
{
	if (!OverlapDirtyMark[Slot])
	{
		OverlapDirtyMark[Slot] = 1;
		OverlapDirty.Add(Slot);
	}
}

void FKinematicPhysicsScene::ClearOverlapDirty()
{
	for (const int32 Slot : OverlapDirty)
	{
		OverlapDirtyMark[Slot] = 0;
	}
	OverlapDirty.Reset();
}

void FKinematicPhysicsScene::OnOverlapListChanged(UPrimitiveComponent* Component)
{
	const int32 Slot = SlotOf(Component);
	if (Slot != INDEX_NONE)
	{
		MarkOverlapDirty(Slot);
	}
}

bool FKinematicPhysicsScene::CheckBodiesForOverlapUpdate()
{
	const uint64 Writes = FOverlapEventsSwitch::Writes;
	const uint64 Destroys = AwObject::ReadDestroyCount();
	if (Writes == SeenSwitchWrites && Destroys == SeenDestroys)
	{
		// No switch written and no object destroyed since the bodies were last looked over, when
		// none was being destroyed.
		return false;
	}
	bool bGoing = false;
	for (const int32 Slot : Order)
	{
		const UPrimitiveComponent* Body = Slots[Slot].Body;
		bGoing = bGoing || !IsValid(Body);
		const uint8 Switch = Body->GetGenerateOverlapEvents() ? 1 : 0;
		if (SeenSwitch[Slot] != Switch)
		{
			SeenSwitch[Slot] = Switch;
			MarkOverlapDirty(Slot);
		}
	}
	SeenSwitchWrites = Writes;
	// While a body is being destroyed they are looked over again next time.
	SeenDestroys = bGoing ? ~0ull : Destroys;
	return bGoing;
}

bool FKinematicPhysicsScene::ChangedSinceSnapshot(int32 Slot, bool bWants) const
{
	const FBodySlot& Entry = Slots[Slot];
	const UPrimitiveComponent* Body = Entry.Body;
	const FBodySlot::FOverlapSnapshot& Snap = Entry.Snap;
	return !Snap.bValid || Snap.bWants != bWants || Snap.GeomSerial != Entry.GeomSerial || Snap.InfoSerial != Body->GetOverlapInfoSerial()
		|| Snap.ObjectType != uint8(Body->GetCollisionObjectType())
		|| std::memcmp(Snap.Responses.EnumArray, Body->GetCollisionResponseToChannels().EnumArray, sizeof(Snap.Responses.EnumArray)) != 0;
}

void FKinematicPhysicsScene::DropOverlapsWithAbsentBodies(UPrimitiveComponent* C)
{
	const auto Absent = [this](const FOverlapInfo& Info) {
		UPrimitiveComponent* Other = Info.OverlapInfo.Component.Get();
		return !Other || !IsRegistered(Other);
	};
	// Read first: only a list that loses an entry is touched (and so counts as changed).
	if (C->GetOverlapInfos().ContainsByPredicate(Absent))
	{
		C->GetMutableOverlapInfos().RemoveAll(Absent);
	}
}

// The ends and begins found as slot pairs, handed to the scratch's lists in the full comparison's
// order (by the pair's sequences, earlier body first).
void FKinematicPhysicsScene::EmitSlotPairsInOrder(FOverlapScratch& Scratch) const
{
	const auto ByOrder = [](const FOverlapScratch::FSlotPair& L, const FOverlapScratch::FSlotPair& R) {
		return L.SequenceA < R.SequenceA || (L.SequenceA == R.SequenceA && L.SequenceB < R.SequenceB);
	};
	const FBodySlot* const SlotData = Slots.GetData();
	std::sort(Scratch.SlotPairs.begin(), Scratch.SlotPairs.end(), ByOrder);
	std::sort(Scratch.SlotBegins.begin(), Scratch.SlotBegins.end(), ByOrder);
	for (const FOverlapScratch::FSlotPair& Pair : Scratch.SlotPairs)
	{
		Scratch.Ends.Add({TWeakObjectPtr<UPrimitiveComponent>(SlotData[Pair.A].Body), TWeakObjectPtr<UPrimitiveComponent>(SlotData[Pair.B].Body)});
	}
	for (const FOverlapScratch::FSlotPair& Pair : Scratch.SlotBegins)
	{
		Scratch.Begins.Add({TWeakObjectPtr<UPrimitiveComponent>(SlotData[Pair.A].Body), TWeakObjectPtr<UPrimitiveComponent>(SlotData[Pair.B].Body)});
	}
}

// The incremental update. What the full update decides for a pair of candidates (earlier A, later
// B) reads only: whether each wants overlap events, their owners (fixed per slot), object types,
// responses and kept geometry, and whether A's overlap list holds B. A pair of bodies none of which
// changed since the last whole update (each compared with its snapshot: wanting, object type,
// responses, geometry serial, overlap-list serial, and the same registration) therefore gets the
// same answer as there, and as that update left their lists agreeing with it (any begin or end it
// made moved the lists' serials), it gets no event now. Only the bodies some hand marked can have
// changed (see OverlapDirty); of those, the ones that differ from their snapshots are the changed
// ones. Their pairs are compared exactly as the full update compares them and in its order (by the
// earlier body, then the later one, in registration order): the ones on either body's list (found
// for the changed body from its own list and its readers) and, for a wanting changed body, the
// wanting ones whose bounds touch its own (from the grid). Any other pair of two candidates the
// full update would compare has no change of overlap, and comparing a pair of two candidates it
// would not compare gives no event (neither list holds the other and their bounds do not touch).
bool FKinematicPhysicsScene::CollectChangedOverlapPairs(FOverlapScratch& Scratch, bool& bOutManyChanged)
{
	TArray<int32>& ChangedSlots = Scratch.ChangedSlots;
	TArray<uint8>& ChangedWants = Scratch.ChangedWants;
	ChangedSlots.Reset();
	ChangedWants.Reset();
	for (const int32 Slot : OverlapDirty)
	{
		UPrimitiveComponent* Body = SlotBodies[Slot];
		if (!Body)
		{
			continue;
		}
		if (!IsValid(Body))
		{
			return false;
		}
		const bool bWants = CandidateWants(Slot, Body);
		if (!bWants && Body->GetOverlapInfos().Num() == 0)
		{
			// Not a candidate: when it is one again, all its pairs are compared.
			DropSnapshot(Slot);
			continue;
		}
		if (ChangedSinceSnapshot(Slot, bWants))
		{
			ChangedSlots.Add(Slot);
			ChangedWants.Add(bWants ? 1 : 0);
		}
	}
	// Most bodies changed: comparing every pair is cheaper.
	if (ChangedSlots.Num() * 2 > Order.Num())
	{
		bOutManyChanged = true;
		return false;
	}
	// Every candidate's snapshot is current once the changed ones' are taken; the hands on the
	// lists from here on (the drops below, the events) mark their bodies for the next update.
	ClearOverlapDirty();
	if (ChangedSlots.Num() == 0)
	{
		return true;
	}
	for (int32 K = 0; K < ChangedSlots.Num(); ++K)
	{
		// A list no hand touched since its snapshot holds the partners the snapshot holds (a
		// partner that leaves the scene is taken off every list): only a touched one is read.
		const int32 Slot = ChangedSlots[K];
		if (!Slots[Slot].Snap.bValid || Slots[Slot].Snap.InfoSerial != Slots[Slot].Body->GetOverlapInfoSerial())
		{
			SetSnapPartners(Slot);
		}
		TakeOverlapSnapshot(Slot, ChangedWants[K] != 0);
	}
	using FSlotPair = FOverlapScratch::FSlotPair;
	TArray<FSlotPair>& Ends = Scratch.SlotPairs;
	TArray<FSlotPair>& Begins = Scratch.SlotBegins;
	Ends.Reset();
	Begins.Reset();
	const FBodySlot* const SlotData = Slots.GetData();
	const uint64* const Sequence = SlotSequence.GetData();
	// Each pair is compared once: from its first changed body (ChangedAt: the place among the
	// changed bodies, as a token of this update) and once from there (Visited: the token of the
	// changed body that compared it last).
	const uint32 Base = TakePairTokens(uint32(ChangedSlots.Num()) + 1);
	uint32* const ChangedAt = PairChangedAt.GetData();
	const uint8* const State = SnapState.GetData();
	uint32* const Visited = PairVisited.GetData();
	for (int32 K = 0; K < ChangedSlots.Num(); ++K)
	{
		ChangedAt[ChangedSlots[K]] = Base + 1 + uint32(K);
	}
	// Only candidates (a valid snapshot) make pairs; the answer of each is found now, the events
	// are put in the full update's order below (no handler runs meanwhile).
	const auto Compare = [&](int32 X, uint32 Token, int32 Other) {
		if (Other == X || Other == INDEX_NONE || !State[Other] || Visited[Other] == Token
			|| (ChangedAt[Other] > Base && ChangedAt[Other] < Token))
		{
			return;
		}
		Visited[Other] = Token;
		const bool bXFirst = Sequence[X] < Sequence[Other];
		const int32 A = bXFirst ? X : Other, B = bXFirst ? Other : X;
		const FBodySlot& EA = SlotData[A];
		const bool bWas = EA.Snap.Partners.Contains(B);
		const bool bNow = EA.Snap.bWants && SlotData[B].Snap.bWants && PairOverlaps(A, B);
		if (bWas != bNow)
		{
			(bWas ? Ends : Begins).Add({Sequence[A], Sequence[B], A, B});
		}
	};
	TArray<int32>& Near = Scratch.Near;
	for (int32 K = 0; K < ChangedSlots.Num(); ++K)
	{
		const int32 X = ChangedSlots[K];
		const uint32 Token = Base + 1 + uint32(K);
		for (const int32 Partner : SlotData[X].Snap.Partners)
		{
			Compare(X, Token, Partner);
		}
		for (const int32 Reader : ListedBy[X])
		{
			Compare(X, Token, Reader);
		}
		if (ChangedWants[K])
		{
			GatherCandidates(SlotData[X].Bounds, AllTypes, Near);
			for (const int32 Other : Near)
			{
				if (State[Other] == 2)
				{
					Compare(X, Token, Other);
				}
			}
		}
	}
	EmitSlotPairsInOrder(Scratch);
	// The unchanged candidates hold only bodies in the scene: an entry of a body that left went
	// with it (which changed the list), and a list that lost one here changed.
	for (const int32 X : ChangedSlots)
	{
		DropOverlapsWithAbsentBodies(Slots[X].Body);
	}
	return true;
}

// The update of one body compares it with every candidate before it, and with the ones after it
// that its list holds or whose bounds touch its own; as above, comparing it with any other
// candidate gives no event, so the candidates to compare are those that can give one: the ones
// whose lists hold it (the unmarked ones' lists are their snapshots' partners, found from its
// readers; the marked ones' are read), the ones its list holds, and the wanting ones whose bounds
// touch its own. An unmarked body is a candidate, and wants events, as its snapshot holds, and its
// list holds no body that left the scene (the update that took the snapshot dropped those, which
// marked it), so only the marked candidates' lists lose such entries here.
bool FKinematicPhysicsScene::CollectPairsWithOne(UPrimitiveComponent* Only, FOverlapScratch& Scratch)
{
	const int32 OnlySlot = SlotOf(Only);
	if (OnlySlot == INDEX_NONE || CheckBodiesForOverlapUpdate())
	{
		return false;
	}
	for (const int32 Slot : OverlapDirty)
	{
		UPrimitiveComponent* Body = SlotBodies[Slot];
		if (!Body)
		{
			continue;
		}
		if (!IsValid(Body))
		{
			return false;
		}
		const bool bWants = CandidateWants(Slot, Body);
		DirtyState[Slot] = bWants ? 2 : Body->GetOverlapInfos().Num() > 0 ? 1 : 0;
	}
	for (const int32 Slot : OverlapDirty)
	{
		if (SlotBodies[Slot] && DirtyState[Slot] == 0)
		{
			// Not a candidate: when it is one again, all its pairs are compared.
			DropSnapshot(Slot);
		}
	}
	const FBodySlot* const SlotData = Slots.GetData();
	const uint64* const Sequence = SlotSequence.GetData();
	const auto StateOf = [this](int32 Slot) -> int32 {
		if (OverlapDirtyMark[Slot])
		{
			return DirtyState[Slot];
		}
		return int32(SnapState[Slot]);
	};
	using FSlotPair = FOverlapScratch::FSlotPair;
	TArray<FSlotPair>& Ends = Scratch.SlotPairs;
	TArray<FSlotPair>& Begins = Scratch.SlotBegins;
	Ends.Reset();
	Begins.Reset();
	const int32 OnlyState = StateOf(OnlySlot);
	if (OnlyState != 0)
	{
		const uint32 Token = TakePairTokens(1) + 1;
		uint32* const Visited = PairVisited.GetData();
		const auto Compare = [&](int32 Other) {
			if (Other == OnlySlot || Other == INDEX_NONE || Visited[Other] == Token)
			{
				return;
			}
			Visited[Other] = Token;
			const int32 OtherState = StateOf(Other);
			if (OtherState == 0)
			{
				return;
			}
			const bool bOnlyFirst = Sequence[OnlySlot] < Sequence[Other];
			const int32 A = bOnlyFirst ? OnlySlot : Other, B = bOnlyFirst ? Other : OnlySlot;
			const bool bWas = IsOverlapWith(SlotData[A].Body->GetOverlapInfos(), SlotData[B].Body);
			const bool bNow = OnlyState == 2 && OtherState == 2 && PairOverlaps(A, B);
			if (bWas != bNow)
			{
				(bWas ? Ends : Begins).Add({Sequence[A], Sequence[B], A, B});
			}
		};
		for (const FOverlapInfo& Info : Only->GetOverlapInfos())
		{
			Compare(SlotOf(Info.OverlapInfo.Component.Get()));
		}
		for (const int32 Reader : ListedBy[OnlySlot])
		{
			Compare(Reader);
		}
		for (const int32 Slot : OverlapDirty)
		{
			if (SlotBodies[Slot] && IsOverlapWith(SlotBodies[Slot]->GetOverlapInfos(), Only))
			{
				Compare(Slot);
			}
		}
		if (OnlyState == 2)
		{
			TArray<int32>& Near = Scratch.Near;
			GatherCandidates(SlotData[OnlySlot].Bounds, AllTypes, Near);
			for (const int32 Other : Near)
			{
				Compare(Other);
			}
		}
	}
	EmitSlotPairsInOrder(Scratch);
	// Overlaps with bodies no longer in the scene go silently (a drop marks the body again).
	for (int32 K = 0; K < OverlapDirty.Num(); ++K)
	{
		const int32 Slot = OverlapDirty[K];
		if (SlotBodies[Slot] && DirtyState[Slot] != 0)
		{
			DropOverlapsWithAbsentBodies(SlotBodies[Slot]);
		}
	}
	return true;
}

void FKinematicPhysicsScene::DispatchOverlapEvents(FOverlapScratch& Scratch, uint64 Update)
{
	for (const FOverlapPair& Pair : Scratch.Ends)
	{
		UPrimitiveComponent* A = Pair.A.Get();
		UPrimitiveComponent* B = Pair.B.Get();
		if (A && B && IsOverlapWith(A->GetOverlapInfos(), B))
		{
			EndPair(A, B, Update);
		}
	}
	for (const FOverlapPair& Pair : Scratch.Begins)
	{
		UPrimitiveComponent* A = Pair.A.Get();
		UPrimitiveComponent* B = Pair.B.Get();
		if (A && B && !IsOverlapWith(A->GetOverlapInfos(), B) && IsRegistered(A) && IsRegistered(B))
		{
			BeginPair(A, B, Update);
		}
	}
}

void FKinematicPhysicsScene::GatherOverlapCandidates(FOverlapScratch& Scratch)
{
	TArray<int32>& CandidateSlots = Scratch.CandidateSlots;
	TArray<int32>& Position = Scratch.Position;
	TArray<uint8>& Wants = Scratch.Wants;
	Wants.Reset();
	for (const int32 Slot : Order)
	{
		UPrimitiveComponent* Body = Slots[Slot].Body;
		const bool bWants = CandidateWants(Slot, Body);
		if (bWants || Body->GetOverlapInfos().Num() > 0)
		{
			Position[Slot] = CandidateSlots.Num();
			CandidateSlots.Add(Slot);
			Wants.Add(bWants ? 1 : 0);
		}
		else
		{
			// Not a candidate: when it is one again, all its pairs are compared.
			DropSnapshot(Slot);
		}
	}
}

void FKinematicPhysicsScene::FindTouchingPairsAlongX(FOverlapScratch& Scratch) const
{
	const TArray<int32>& CandidateSlots = Scratch.CandidateSlots;
	const TArray<TWeakObjectPtr<UPrimitiveComponent>>& Candidates = Scratch.Candidates;
	const TArray<uint8>& Wants = Scratch.Wants;
	TArray<FIndexPair>& TouchingPairs = Scratch.TouchingPairs;
	TArray<int32>& PairStart = Scratch.PairStart;
	TArray<int32>& PairSeconds = Scratch.PairSeconds;
	TArray<int32>& PairFill = Scratch.PairFill;
	TArray<FAxisEntry>& Axis = Scratch.Axis;
	Axis.Reset();
	for (int32 I = 0; I < Candidates.Num(); ++I)
	{
		const FBox& Bounds = Slots.GetData()[CandidateSlots[I]].Bounds;
		// Bounds that are not valid or not numbers along X touch nothing.
		if (Wants[I] && Bounds.IsValid && !std::isnan(Bounds.Min.X) && !std::isnan(Bounds.Max.X))
		{
			Axis.Add({Bounds.Min.X, Bounds.Max.X, Bounds.Min.Y, Bounds.Max.Y, Bounds.Min.Z, Bounds.Max.Z, I});
		}
	}
	std::sort(Axis.begin(), Axis.end(), [](const FAxisEntry& A, const FAxisEntry& B) { return A.MinX < B.MinX || (A.MinX == B.MinX && A.Index < B.Index); });
	const FAxisEntry* const AxisData = Axis.GetData();
	const int32 AxisNum = Axis.Num();
	for (int32 P = 0; P < AxisNum; ++P)
	{
		const FAxisEntry& E = AxisData[P];
		for (int32 F = P + 1; F < AxisNum && AxisData[F].MinX <= E.MaxX; ++F)
		{
			// BoundsTouch of the two (both valid), from the entries' copies.
			const FAxisEntry& O = AxisData[F];
			const int32 Other = O.Index;
			if (E.MinX <= O.MaxX && O.MinX <= E.MaxX && E.MinY <= O.MaxY && O.MinY <= E.MaxY && E.MinZ <= O.MaxZ && O.MinZ <= E.MaxZ)
			{
				TouchingPairs.Add(E.Index < Other ? FIndexPair{E.Index, Other} : FIndexPair{Other, E.Index});
			}
		}
	}
	// Grouped by their earlier candidate (each candidate's list is sorted below with the rest).
	PairStart.Init(0, Candidates.Num() + 1);
	for (const FIndexPair& Pair : TouchingPairs)
	{
		++PairStart[Pair.First + 1];
	}
	for (int32 I = 0; I < Candidates.Num(); ++I)
	{
		PairStart[I + 1] += PairStart[I];
	}
	PairSeconds.SetNum(TouchingPairs.Num());
	PairFill.Reset();
	PairFill.Append(PairStart.GetData(), Candidates.Num());
	for (const FIndexPair& Pair : TouchingPairs)
	{
		PairSeconds[PairFill[Pair.First]++] = Pair.Second;
	}
}

void FKinematicPhysicsScene::CompareCandidatePairs(
	FOverlapScratch& Scratch, const UPrimitiveComponent* Only, int32 OnlyPosition, bool bDirectPairs, bool bSnapshots)
{
	const TArray<int32>& CandidateSlots = Scratch.CandidateSlots;
	const TArray<TWeakObjectPtr<UPrimitiveComponent>>& Candidates = Scratch.Candidates;
	const TArray<int32>& Position = Scratch.Position;
	const TArray<uint8>& Wants = Scratch.Wants;
	const TArray<int32>& PairStart = Scratch.PairStart;
	const TArray<int32>& PairSeconds = Scratch.PairSeconds;
	TArray<const UPrimitiveComponent*>& Partners = Scratch.Partners;
	TArray<FOverlapPair>& Ends = Scratch.Ends;
	TArray<FOverlapPair>& Begins = Scratch.Begins;
	// No handler runs while the pairs are compared. Each candidate is compared with the later
	// candidates it overlapped or whose bounds its own touch, in candidate order.
	TArray<int32>& Others = Scratch.Others;
	TArray<int32>& Near = Scratch.Near;
	for (int32 I = 0; I < Candidates.Num(); ++I)
	{
		const int32 SlotI = CandidateSlots[I];
		UPrimitiveComponent* A = Slots[SlotI].Body;
		Others.Reset();
		if (!IsValid(A))
		{
			Slots[SlotI].Snap.bValid = false;
			SnapState[SlotI] = 0;
			continue;
		}
		// What A overlapped, read once (no handler runs until the pairs are compared).
		Partners.Reset();
		for (const FOverlapInfo& Info : A->GetOverlapInfos())
		{
			Partners.Add(Info.OverlapInfo.Component.Get());
		}
		if (bSnapshots)
		{
			SetSnapPartners(SlotI);
			TakeOverlapSnapshot(SlotI, Wants[I] != 0);
		}
		if (Only && A != Only)
		{
			// Only the pair with Only counts.
			if (OnlyPosition > I)
			{
				Others.Add(OnlyPosition);
			}
		}
		else
		{
		for (const UPrimitiveComponent* Partner : Partners)
		{
			const int32 SlotJ = SlotOf(Partner);
			if (SlotJ != INDEX_NONE && Position[SlotJ] > I)
			{
				Others.Add(Position[SlotJ]);
			}
		}
		if (Wants[I] && bDirectPairs && Only)
		{
			const FBox& BoundsI = Slots[SlotI].Bounds;
			for (int32 J = I + 1; J < Candidates.Num(); ++J)
			{
				if (Wants[J] && BoundsTouch(BoundsI, Slots.GetData()[CandidateSlots[J]].Bounds))
				{
					Others.Add(J);
				}
			}
		}
		else if (Wants[I] && bDirectPairs)
		{
			for (int32 K = PairStart[I]; K < PairStart[I + 1]; ++K)
			{
				Others.Add(PairSeconds[K]);
			}
		}
		else if (Wants[I])
		{
			GatherCandidates(Slots[SlotI].Bounds, AllTypes, Near);
			for (const int32 SlotJ : Near)
			{
				if (Position[SlotJ] > I && Wants[Position[SlotJ]])
				{
					Others.Add(Position[SlotJ]);
				}
			}
		}
		}
		std::sort(Others.begin(), Others.end());
		int32 Last = INDEX_NONE;
		for (const int32 J : Others)
		{
			if (J == Last)
			{
				continue;
			}
			Last = J;
			const int32 SlotJ = CandidateSlots[J];
			UPrimitiveComponent* B = Slots[SlotJ].Body;
			if (!IsValid(B) || (Only && A != Only && B != Only))
			{
				continue;
			}
			const bool bWas = Partners.Contains(B);
			const bool bNow = Wants[I] && Wants[J] && PairOverlaps(SlotI, SlotJ);
			if (bWas && !bNow)
			{
				Ends.Add({Candidates[I], Candidates[J]});
			}
			else if (!bWas && bNow)
			{
				Begins.Add({Candidates[I], Candidates[J]});
			}
		}
	}
}

void FKinematicPhysicsScene::UpdateOverlaps(UPrimitiveComponent* Only)
{
	FlushMoved();
	if (OverlapScratch.Num() <= OverlapDepth)
	{
		OverlapScratch.Add(MakeUnique<FOverlapScratch>());
	}
	FOverlapScratch& Scratch = *OverlapScratch[OverlapDepth];
	struct FDepthGuard
	{
		int32& Depth;
		explicit FDepthGuard(int32& InDepth) : Depth(InDepth) { ++Depth; }
		~FDepthGuard() { --Depth; }
	} Guard(OverlapDepth);
	// Handlers may move, destroy or re-register components: work on a copy, checked weakly.
	using FPair = FOverlapPair;
	TArray<FPair>& Ends = Scratch.Ends;
	TArray<FPair>& Begins = Scratch.Begins;
	Ends.Reset();
	Begins.Reset();
	NumWholeUpdates += Only ? 0 : 1;
	// The snapshots this update takes carry its number; its events are followed by the snapshots
	// only of bodies whose snapshots are no later (an update run by a handler meanwhile may have
	// taken new ones, of what it saw then).
	const uint64 Update = Only ? 0 : ++UpdateCounter;
	// A body going away while still registered: its partners' lists may hold it without having
	// changed, so this update compares every pair. An update run from inside another's events
	// compares every pair too: the outer update may still have begins and ends to send for bodies
	// that look unchanged since it.
	NumSingleUpdates += Only ? 1 : 0;
	if (Only && bBroadphase && bIncrementalOverlaps && CollectPairsWithOne(Only, Scratch))
	{
		++NumSingleFromMarks;
		DispatchOverlapEvents(Scratch, 0);
		return;
	}
	const bool bGoingSeen = !Only && CheckBodiesForOverlapUpdate();
	if (!Only && bBroadphase && bIncrementalOverlaps)
	{
		bool bManyChanged = false;
		if (!bGoingSeen && OverlapDepth == 1 && CollectChangedOverlapPairs(Scratch, bManyChanged))
		{
			++NumChangedPairUpdates;
			DispatchOverlapEvents(Scratch, Update);
			return;
		}
		NumFullForGoing += bGoingSeen || (OverlapDepth == 1 && !bManyChanged) ? 1 : 0;
		NumFullNested += !bGoingSeen && OverlapDepth > 1 ? 1 : 0;
		NumFullManyChanged += bManyChanged ? 1 : 0;
	}
	TArray<int32>& CandidateSlots = Scratch.CandidateSlots;
	TArray<TWeakObjectPtr<UPrimitiveComponent>>& Candidates = Scratch.Candidates;
	CandidateSlots.Reset();
	Candidates.Reset();
	// The position of each slot among the candidates (INDEX_NONE for the others).
	TArray<int32>& Position = Scratch.Position;
	Position.Init(INDEX_NONE, Slots.Num());
	GatherOverlapCandidates(Scratch);
	// Few candidates: the pairs of wanting candidates whose bounds touch, found at once by sorting
	// the candidates along X and sweeping (only those can begin an overlap; the grid would find the
	// same ones at a higher price). Each pair is kept as (earlier, later) in candidate order.
	const bool bDirectPairs = bBroadphase && CandidateSlots.Num() <= DirectPairLimit;
	// The full update: every pair compared; a whole one leaves every candidate's snapshot (and
	// the hands on the lists from here on mark their bodies for the next update).
	const bool bSnapshots = !Only && bBroadphase;
	if (bSnapshots)
	{
		ClearOverlapDirty();
	}
	for (const int32 Slot : CandidateSlots)
	{
		Candidates.Add(TWeakObjectPtr<UPrimitiveComponent>(Slots[Slot].Body));
	}
	const int32 OnlyPosition = Only && IsRegistered(Only) ? Position[SlotOf(Only)] : INDEX_NONE;
	Scratch.TouchingPairs.Reset();
	if (bDirectPairs && !Only)
	{
		FindTouchingPairsAlongX(Scratch);
	}
	CompareCandidatePairs(Scratch, Only, OnlyPosition, bDirectPairs, bSnapshots);
	// Overlaps with bodies no longer in the scene go silently.
	for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : Candidates)
	{
		if (UPrimitiveComponent* C = Weak.Get())
		{
			DropOverlapsWithAbsentBodies(C);
		}
	}
	DispatchOverlapEvents(Scratch, bSnapshots ? Update : 0);
}

FString FKinematicPhysicsScene::Describe() const
{
	int32 Filed[ECC_MAX] = {};
	int32 WideOf[ECC_MAX] = {};
	int32 Resting = 0;
	for (const int32 Slot : Order)
	{
		const FBodySlot& Entry = Slots[Slot];
		if (!Entry.bFiled)
		{
			++Resting;
			continue;
		}
		++Filed[Entry.FiledType];
		// Wide: no shape, or bounds wider than the grid files by cells (whether or not the grid is
		// kept yet).
		int32 X0, Y0, X1, Y1;
		WideOf[Entry.FiledType] += !Entry.bHasGeom || !CellRange(Entry.Bounds, X0, Y0, X1, Y1) ? 1 : 0;
	}
	FString Types;
	for (int32 Type = 0; Type < ECC_MAX; ++Type)
	{
		if (Filed[Type] > 0)
		{
			Types += FString::Printf(TEXT("%s%s %d"), Types.IsEmpty() ? TEXT("") : TEXT(", "),
				*UCollisionProfile::Get()->GetChannelName(ECollisionChannel(Type)).ToString(), Filed[Type]);
			if (WideOf[Type] > 0)
			{
				Types += FString::Printf(TEXT(" (%d wide)"), WideOf[Type]);
			}
		}
	}
	const TCHAR* Answered = !bBroadphase ? TEXT("every body tested") : bGridLive ? TEXT("from the grid") : TEXT("by a scan of their bounds");
	return FString::Printf(TEXT("%d bodies: %d answer queries (%s), %d rest without query collision; queries answered %s; %d overlap updates, %d of them from the changed bodies' pairs (every pair compared: %d with a body being destroyed, %d inside another's events, %d with most bodies changed); %d single-body updates, %d of them from the marked bodies; %lld region stamps asked"),
		Order.Num(), Order.Num() - Resting, Types.IsEmpty() ? TEXT("none") : *Types, Resting, Answered, NumWholeUpdates, NumChangedPairUpdates,
		NumFullForGoing, NumFullNested, NumFullManyChanged, NumSingleUpdates, NumSingleFromMarks, static_cast<long long>(NumRegionStamps));
}

namespace
{
	// "collision.scene": what the world's collision scene holds.
	void CollisionSceneCommand(const TArray<FString>& Args, UWorld* World)
	{
		const FKinematicPhysicsScene* Scene = static_cast<const FKinematicPhysicsScene*>(FPhysicsScenes::Find(World));
		if (!World || !Scene)
		{
			UE_LOG(LogConsoleResponse, Display, "collision.scene: the world has no collision scene");
			return;
		}
		UE_LOG(LogConsoleResponse, Display, "Collision scene of %s at %.2f s: %s", *World->GetMapName(), World->GetTimeSeconds(), *Scene->Describe());
	}

	const bool GCollisionSceneCommandRegistered = AwConsole::RegisterAtStartup(TEXT("collision.scene"), TEXT("collision.scene: the bodies of the world's collision scene"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&CollisionSceneCommand));
}

bool FKinematicPhysicsScene::GetChangeStamp(uint32 ObjectTypes, uint64& OutStamp)
{
	if (!bBroadphase)
	{
		return false;
	}
	if (Moved.Num() > 0)
	{
		FlushMoved();
	}
	if (StampMemo.Counter == ChangeCounter && StampMemo.Types == ObjectTypes)
	{
		OutStamp = StampMemo.Stamp;
		return true;
	}
	uint64 Stamp = 0;
	for (uint32 Bits = ObjectTypes; Bits != 0; Bits &= Bits - 1)
	{
		const int32 Type = std::countr_zero(Bits);
		if (Type < ECC_MAX)
		{
			Stamp = FMath::Max(Stamp, TypeStamps[Type]);
		}
	}
	StampMemo = FStampMemo{ObjectTypes, ChangeCounter, Stamp};
	OutStamp = Stamp;
	return true;
}

bool FKinematicPhysicsScene::GetRegionStamp(uint32 ObjectTypes, ECollisionChannel Channel, const FBox& Box, const AActor* IgnoredOwner, FRegionStamp& OutStamp)
{
	if (!bBroadphase)
	{
		return false;
	}
	++NumRegionStamps;
	// Flushes the moved bodies first, so that each one's bounds and stamp are current.
	GatherCandidates(Box, ObjectTypes, RegionScratch);
	FRegionStamp Stamp;
	const FBodySlot* const SlotData = Slots.GetData();
	for (const int32 Slot : RegionScratch)
	{
		const FBodySlot& Entry = SlotData[Slot];
		if (!Entry.bHasGeom || !BoundsTouch(Box, Entry.Bounds) || (IgnoredOwner && Entry.Owner == IgnoredOwner)
			|| Entry.Body->GetCollisionResponseToChannel(Channel) != ECR_Block)
		{
			continue;
		}
		++Stamp.Num;
		Stamp.Latest = FMath::Max(Stamp.Latest, SlotChange[Slot]);
	}
	OutStamp = Stamp;
	return true;
}

bool FKinematicPhysicsScene::CountsInWatch(const FRegionWatch& Watch, int32 Slot) const
{
	// The bounds first: most bodies that change are away from the watched box.
	const FBodySlot& Entry = Slots.GetData()[Slot];
	return Entry.bHasGeom && BoundsTouch(Watch.Box, Entry.Bounds) && Entry.bFiled && ((Watch.Types >> Entry.FiledType) & 1u) != 0u
		&& (!Watch.IgnoredOwner || Entry.Owner != Watch.IgnoredOwner) && Entry.KeptResponses.GetResponse(Watch.Channel) >= Watch.MinResponse;
}

uint32 FKinematicPhysicsScene::WatchesCounting(int32 Slot) const
{
	uint32 Bits = 0;
	for (int32 Index = 0; Index < NumRegionWatches; ++Index)
	{
		if (CountsInWatch(RegionWatches[Index], Slot))
		{
			Bits |= 1u << Index;
		}
	}
	return Bits;
}

void FKinematicPhysicsScene::NoteWatchedChange(int32 Slot, uint32 CountedBefore)
{
	if (NumRegionWatches == 0)
	{
		return;
	}
	const uint32 Touched = CountedBefore | WatchesCounting(Slot);
	for (uint32 Bits = Touched; Bits != 0; Bits &= Bits - 1)
	{
		RegionWatches[std::countr_zero(Bits)].Stamp = ++WatchCounter;
	}
}

bool FKinematicPhysicsScene::GetWatchedRegionStamp(uint32 ObjectTypes, ECollisionChannel Channel, ECollisionResponse MinResponse,
	const FBox& Box, const AActor* IgnoredOwner, uint64& OutStamp)
{
	if (!bBroadphase)
	{
		return false;
	}
	// The changes not yet read give the watches their stamps first.
	if (Moved.Num() > 0)
	{
		FlushMoved();
	}
	const uint64 Ask = ++RegionWatchAsks;
	int32 Oldest = 0;
	for (int32 Index = 0; Index < NumRegionWatches; ++Index)
	{
		FRegionWatch& Watch = RegionWatches[Index];
		// The box compared by value: one that is not a number never matches, and starts a new watch.
		if (Watch.Types == ObjectTypes && Watch.Channel == Channel && Watch.MinResponse == MinResponse && Watch.IgnoredOwner == IgnoredOwner
			&& Watch.Box == Box)
		{
			Watch.LastAsked = Ask;
			OutStamp = Watch.Stamp;
			return true;
		}
		if (Watch.LastAsked < RegionWatches[Oldest].LastAsked)
		{
			Oldest = Index;
		}
	}
	// A region not followed yet: a new watch (in place of the one asked for longest ago), from the
	// bodies as they are now, with a stamp never given before.
	const int32 Index = NumRegionWatches < MaxRegionWatches ? NumRegionWatches++ : Oldest;
	RegionWatches[Index] = FRegionWatch{ObjectTypes, Channel, MinResponse, Box, IgnoredOwner, ++WatchCounter, Ask};
	OutStamp = RegionWatches[Index].Stamp;
	return true;
}

void FKinematicPhysicsScene::RecordEvent(const FRecordedPhysicsEvent& Event)
{
	FRecordedPhysicsEvent Copy = Event;
	Copy.WorldTime = World ? World->GetTimeSeconds() : 0.0;
	// Bounded: a long run keeps the latest records, the newest taking the oldest one's place.
	constexpr int32 MaxEvents = 4096;
	if (Events.Num() < MaxEvents)
	{
		Events.Add(MoveTemp(Copy));
		return;
	}
	Events[OldestEvent] = MoveTemp(Copy);
	OldestEvent = (OldestEvent + 1) % Events.Num();
}

const TArray<FRecordedPhysicsEvent>& FKinematicPhysicsScene::GetRecordedEvents() const
{
	if (OldestEvent != 0)
	{
		std::rotate(Events.GetData(), Events.GetData() + OldestEvent, Events.GetData() + Events.Num());
		OldestEvent = 0;
	}
	return Events;
}
