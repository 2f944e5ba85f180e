// Objects ticked once per frame outside the world: derive from FTickableGameObject, override Tick
// and GetStatId. Construction registers the object and destruction unregisters it.
//
// The frame loop calls FTickableGameObject::TickObjects once per frame (after the timer manager).
// Objects tick in the order they were registered. An object registered during the pass first ticks
// in the next one; an object unregistered (destroyed) during the pass is not ticked any more.
// Class default objects, and UObjects that are already destroyed, never tick.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Runtime/Stats.h"

class UWorld;

enum class ETickableTickType : uint8
{
	// Ticks while IsTickable() answers true.
	Conditional,
	// Ticks every frame.
	Always,
	// Never ticks.
	Never,
};

class FTickableGameObject
{
public:
	FTickableGameObject();
	FTickableGameObject(const FTickableGameObject&);
	FTickableGameObject& operator=(const FTickableGameObject&) { return *this; }
	virtual ~FTickableGameObject();

	virtual void Tick(float DeltaTime) = 0;
	virtual TStatId GetStatId() const = 0;

	virtual ETickableTickType GetTickableTickType() const { return ETickableTickType::Conditional; }
	// Asked every frame for Conditional objects.
	virtual bool IsTickable() const { return true; }
	// Whether the object ticks while the game is paused.
	virtual bool IsTickableWhenPaused() const { return false; }
	virtual bool IsTickableInEditor() const { return false; }
	// The world the object belongs to; null ticks it with every world.
	virtual UWorld* GetTickableGameObjectWorld() const { return nullptr; }

	// Ticks every registered object that should tick. World: when not null, objects of another
	// world are skipped. TickType is accepted for the engine's signature and ignored.
	static void TickObjects(UWorld* World, int32 TickType, bool bIsPaused, float DeltaSeconds);
	static void TickObjects(float DeltaSeconds, bool bIsPaused = false) { TickObjects(nullptr, 0, bIsPaused, DeltaSeconds); }

	static int32 GetNumTickableObjects();
	static bool IsRegistered(const FTickableGameObject* Object);
};
