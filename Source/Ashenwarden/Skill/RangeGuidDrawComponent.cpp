/*
 * Turns a hit shape into drawable data: a sector becomes a flat triangle fan, stored as section 0
 * with its bounds, while other shapes build no mesh here. InitData stores the shape first, since
 * CreateSectorData reads the angle and radius from it, and refreshes the bounds after the sections
 * have changed. CreateMeshSection fills in missing vertex data and keeps the indices in range.
 * CreateSceneProxy then copies the result, so a proxy is a snapshot and a new shape needs a new
 * one.
 */
#include "Ashenwarden/Skill/RangeGuidDrawComponent.h"

FHitCollisionMeshSceneProxy::FHitCollisionMeshSceneProxy(const URangeGuidDrawComponent& Component)
	: HitCollision(Component.HitCollision_), Material(Component.Material_)
{
	for (const FHitCollisionMeshSection& Section : Component.ProcMeshSections)
	{
		// Filled sections are copied, so a later rebuild of the component's buffers does not
		// change a proxy already handed out.
		Sections.Add(Section.IndexBuffer.Num() > 0 && Section.VertexBuffer.Num() > 0 ? MakeShared<FHitCollisionMeshSection>(Section)
																					  : TSharedPtr<FHitCollisionMeshSection>());
	}
}

SIZE_T FHitCollisionMeshSceneProxy::GetMemoryFootprint() const
{
	SIZE_T Size = sizeof(*this);
	for (const TSharedPtr<FHitCollisionMeshSection>& Section : Sections)
	{
		if (Section)
		{
			Size += sizeof(FHitCollisionMeshSection) + SIZE_T(Section->VertexBuffer.Num()) * sizeof(FHitCollisionMeshVertex) +
				SIZE_T(Section->IndexBuffer.Num()) * sizeof(uint32);
		}
	}
	return Size;
}

void URangeGuidDrawComponent::InitData(FHitCollision collisionData)
{
	HitCollision_ = collisionData;
	if (HitCollision_.ShapeType == EHitCollisionShape::Sector)
	{
		CreateSectorData();
	}
	UpdateLocalBounds();
	++RenderStateDirty_;
}

void URangeGuidDrawComponent::CreateSectorData()
{
	// Angle and quality are not negative in the data; a negative product builds no arc.
	const int32 Segments = FMath::Max(0, FMath::FloorToInt(HitCollision_.Angle * MeshQuality_ + 0.5f));
	TArray<FVector>& Vertices = SectorVertices_;
	TArray<int32>& Triangles = SectorTriangles_;
	Vertices.Reset();
	Triangles.Reset();
	// One centre point plus Segments + 1 arc points. An Angle of 90 at quality 5 gives 450
	// segments, 452 vertices and 1350 indices.
	Vertices.Reserve(Segments + 2);
	Vertices.Add(FVector::ZeroVector);
	const double Radius = double(HitCollision_.Radius);
	// Half the angle lies on each side of +X, so the wedge is centred on the component's forward
	// axis.
	const double Start = FMath::DegreesToRadians(-double(HitCollision_.Angle) * 0.5);
	const double Step = Segments > 0 ? FMath::DegreesToRadians(double(HitCollision_.Angle)) / double(Segments) : 0.0;
	// The arc walks in equal turns from -Angle/2: one rotation per point instead of a sine and a
	// cosine each (double precision keeps the walk exact to far below a micrometre).
	double Cos = std::cos(Start);
	double Sin = std::sin(Start);
	const double StepCos = std::cos(Step);
	const double StepSin = std::sin(Step);
	for (int32 Index = 0; Index <= Segments; ++Index)
	{
		Vertices.Add(FVector(Cos * Radius, Sin * Radius, 0.0));
		// Held in a temporary because the next line still needs the old Cos.
		const double NextCos = Cos * StepCos - Sin * StepSin;
		Sin = Sin * StepCos + Cos * StepSin;
		Cos = NextCos;
	}
	Triangles.Reserve(Segments * 3);
	for (int32 Index = 0; Index < Segments; ++Index)
	{
		// Vertex 0 is the centre, so arc point Index sits at Index + 1. The farther arc point
		// comes first, which fixes the winding; swapping the two would turn the faces over.
		Triangles.Add(Index + 2);
		Triangles.Add(Index + 1);
		Triangles.Add(0);
	}
	CreateMeshSection(0, Vertices, Triangles, {}, {}, {}, false, {});
}

void URangeGuidDrawComponent::CreateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles,
	const TArray<FVector>& Normals, const TArray<FVector>& Tangents, const TArray<FColor>& VertexColors, bool, const TArray<FVector2D>& UV0)
{
	if (SectionIndex < 0)
	{
		return;
	}
	if (ProcMeshSections.Num() < SectionIndex + 1)
	{
		ProcMeshSections.SetNum(SectionIndex + 1);
	}
	FHitCollisionMeshSection& Section = ProcMeshSections[SectionIndex];
	// Emptied in place: a pooled guide keeps its buffers' storage from one shape to the next.
	Section.VertexBuffer.Reset();
	Section.IndexBuffer.Reset();
	// Adding points can only grow a box, so the old one must go or the bounds would still cover
	// the previous shape.
	Section.SectionLocalBox = FBox();
	Section.bSectionVisible = true;
	const int32 Count = Vertices.Num();
	// The added half rounds to the nearest step: 0.5 becomes 128, not 127.
	auto Quantise = [](float Channel) { return uint8(FMath::Clamp(Channel, 0.0f, 1.0f) * 255.0f + 0.5f); };
	const FColor Default(Quantise(VertexColor_.R), Quantise(VertexColor_.G), Quantise(VertexColor_.B), Quantise(VertexColor_.A));
	Section.VertexBuffer.Reserve(Count);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FHitCollisionMeshVertex Vertex;
		Vertex.Position = Vertices[Index];
		// An optional array counts only when it has one entry per vertex; otherwise the default is
		// used for the whole section. The sector passes empty arrays and so gets upward normals
		// and VertexColor_.
		Vertex.Normal = Normals.Num() == Count ? Normals[Index] : FVector(0.0, 0.0, 1.0);
		Vertex.Tangent = Tangents.Num() == Count ? Tangents[Index] : FVector(1.0, 0.0, 0.0);
		Vertex.Color = VertexColors.Num() == Count ? VertexColors[Index] : Default;
		Vertex.UV0 = UV0.Num() == Count ? UV0[Index] : FVector2D(0.0, 0.0);
		Section.VertexBuffer.Add(Vertex);
		Section.SectionLocalBox += Vertex.Position;
	}
	// Leftover indices that do not fill a triangle are dropped: 7 become 6.
	const int32 Indices = (Triangles.Num() / 3) * 3;
	Section.IndexBuffer.Reserve(Indices);
	for (int32 Index = 0; Index < Indices; ++Index)
	{
		// An index out of range is pulled to the nearest vertex, so the buffer never points past
		// the section's vertices.
		Section.IndexBuffer.Add(uint32(FMath::Clamp(Triangles[Index], 0, FMath::Max(Count - 1, 0))));
	}
}

void URangeGuidDrawComponent::UpdateLocalBounds()
{
	FBox Box;
	for (const FHitCollisionMeshSection& Section : ProcMeshSections)
	{
		if (Section.SectionLocalBox.IsValid)
		{
			Box += Section.SectionLocalBox;
		}
	}
	LocalBounds = Box;
}

FBox URangeGuidDrawComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	if (!LocalBounds.IsValid)
	{
		return FBox(LocalToWorld.GetTranslation(), LocalToWorld.GetTranslation());
	}
	FBox World;
	// Under rotation any corner can become the outermost one, so all eight are transformed; Min
	// and Max alone could give too small a box. The bits choose Max per axis: corner 5 is Max.X,
	// Min.Y, Max.Z.
	for (int32 Corner = 0; Corner < 8; ++Corner)
	{
		const FVector Local((Corner & 1) ? LocalBounds.Max.X : LocalBounds.Min.X, (Corner & 2) ? LocalBounds.Max.Y : LocalBounds.Min.Y,
			(Corner & 4) ? LocalBounds.Max.Z : LocalBounds.Min.Z);
		World += LocalToWorld.TransformPosition(Local);
	}
	return World;
}

TSharedPtr<FHitCollisionMeshSceneProxy> URangeGuidDrawComponent::CreateSceneProxy()
{
	if (HitCollision_.ShapeType == EHitCollisionShape::Sector && ProcMeshSections.Num() == 0)
	{
		CreateSectorData();
		UpdateLocalBounds();
	}
	return MakeShared<FHitCollisionMeshSceneProxy>(*this);
}
