// ADropAcquireEffect: the small copy of a picked-up drop that flies from the drop towards the HUD's
// gold counter along a curved screen-space path. ADropAcquireEffect_V2 (its own header) flies in the
// world to a socket of whoever picked the drop up instead; the level's spawn object names the class
// it uses.
//
// The effect is pooled: InitData starts it right after it leaves the pool, and it goes back once its
// flight is over, at the latest TotalDuration_ + 1 seconds after InitData (its pooled life span). An
// effect started without a drop row has nothing to show and goes back when its pooled life span
// (5 seconds) ends.
//
// While it is out of its pool it is listed with the battle stage manager (DropEffectList_). Game
// thread only.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Engine/Framework/SoftObjectPtr.h"

class UStaticMesh;
class UStaticMeshComponent;

class ADropAcquireEffect : public APooledActor
{
	AW_CLASS(ADropAcquireEffect, APooledActor)

public:
	// The pooled life span before InitData sets its own.
	static constexpr float DefaultLifeSpan = 5.0f;
	// Half the opening angle (radians) of the cone the middle point of the path is drawn from.
	static constexpr float PathConeHalfAngle = 1.0f;

	ADropAcquireEffect();
	void PostInitProperties() override;
	void Tick(float DeltaSeconds) override;
	void PoolBeginPlay() override;
	void PoolEndPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// ---- Own virtual operations, in slot order
	// Starts the flight of Count of ItemID, shown with Row's mesh, towards Target (or the HUD).
	// False when it has nothing to show (no row; the effect then waits out its life span) or no path
	// (the effect is then back in its pool).
	virtual bool InitData(int32 InItemID, int32 Count, const FDropItemDTRow* Row, AActor* Target);
	virtual void LoadAsyncLoad();
	virtual void UnloadAsyncLoad();
	virtual bool MakePath();
	virtual void StartMove();
	virtual void UpdateMove(float DeltaTime);

	void OnAsyncStaticMesh(TSoftObjectPtr<UStaticMesh> Mesh);
	const FDropItemDTRow* GetDropItemData() const { return bHasDropItemData ? &DropItemData_ : nullptr; }
	// The screen-space path (start, middle, end in pixels); empty when MakePath failed.
	const TArray<FVector>& GetPathPoints() const { return PathPoints_; }

	USceneComponent* SceneComponent = nullptr;
	UStaticMeshComponent* Mesh = nullptr;
	float TotalDuration_ = 1.0f;
	int32 ItemID = 0;
	int32 ItemCount = 0;
	bool IsLoad_StaticMesh = false;
	FVector StartLocation_ = FVector::ZeroVector;
	FVector EndLoction_ = FVector::ZeroVector;
	float Duration_ = 0.0f;

	AW_REFLECT(TotalDuration_)

protected:
	// Ends the flight: no more ticks, back to the pool.
	void FinishFlight();

	FDropItemDTRow DropItemData_;
	bool bHasDropItemData = false;
	// Stands in for the hidden spline of the screen-space path.
	TArray<FVector> PathPoints_;
	// A load completion asked for by an earlier use of the actor is dropped.
	int32 LoadSerial_ = 0;
};
