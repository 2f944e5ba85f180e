#include "Engine/Physics/CollisionGeometry.h"

#include <algorithm>

namespace
{
	FVector ClampToBox(const FVector& P, const FVector& Min, const FVector& Max)
	{
		return FVector(FMath::Clamp(P.X, Min.X, Max.X), FMath::Clamp(P.Y, Min.Y, Max.Y), FMath::Clamp(P.Z, Min.Z, Max.Z));
	}

	double Component(const FVector& V, int32 I) { return I == 0 ? V.X : (I == 1 ? V.Y : V.Z); }

	// The box's local frame: centred, unrotated.
	FVector ToBoxLocal(const FCollisionGeom& Box, const FVector& P)
	{
		return Box.bAxisAligned ? P - Box.Center : Box.Rotation.UnrotateVector(P - Box.Center);
	}
	FVector FromBoxLocal(const FCollisionGeom& Box, const FVector& P)
	{
		return Box.bAxisAligned ? P + Box.Center : Box.Rotation.RotateVector(P) + Box.Center;
	}

	double SegmentBox(const FVector& P, const FVector& Q, const FCollisionGeom& Box, FVector& OutOnSegment, FVector& OutOnBox)
	{
		FVector LocalOnSegment, LocalOnBox;
		const double D = CollisionGeometry::SegmentAABB(ToBoxLocal(Box, P), ToBoxLocal(Box, Q), -Box.Extent, Box.Extent,
			LocalOnSegment, LocalOnBox);
		OutOnSegment = FromBoxLocal(Box, LocalOnSegment);
		OutOnBox = FromBoxLocal(Box, LocalOnBox);
		return D;
	}

	// The same distance without the closest points (and so without turning them back out of the
	// box's frame).
	double SegmentBoxDistance(const FVector& P, const FVector& Q, const FCollisionGeom& Box)
	{
		FVector LocalOnSegment, LocalOnBox;
		return CollisionGeometry::SegmentAABB(ToBoxLocal(Box, P), ToBoxLocal(Box, Q), -Box.Extent, Box.Extent, LocalOnSegment, LocalOnBox);
	}

	void BoxAxes(const FCollisionGeom& Box, FVector Out[3])
	{
		Out[0] = Box.Rotation.RotateVector(FVector(1, 0, 0));
		Out[1] = Box.Rotation.RotateVector(FVector(0, 1, 0));
		Out[2] = Box.Rotation.RotateVector(FVector(0, 0, 1));
	}

	// Separating axis test of two oriented boxes (touching counts as overlapping).
	bool BoxesOverlap(const FCollisionGeom& A, const FCollisionGeom& B)
	{
		FVector AA[3], BA[3];
		BoxAxes(A, AA);
		BoxAxes(B, BA);
		const FVector T = B.Center - A.Center;
		auto Separated = [&](const FVector& L) {
			if (L.SizeSquared() < 1e-12)
			{
				return false;
			}
			double RA = 0.0, RB = 0.0;
			for (int32 I = 0; I < 3; ++I)
			{
				RA += Component(A.Extent, I) * std::fabs(AA[I] | L);
				RB += Component(B.Extent, I) * std::fabs(BA[I] | L);
			}
			return std::fabs(T | L) > RA + RB + 1e-9 * L.Size();
		};
		for (int32 I = 0; I < 3; ++I)
		{
			if (Separated(AA[I]) || Separated(BA[I]))
			{
				return false;
			}
		}
		for (int32 I = 0; I < 3; ++I)
		{
			for (int32 J = 0; J < 3; ++J)
			{
				if (Separated(AA[I] ^ BA[J]))
				{
					return false;
				}
			}
		}
		return true;
	}

	// Box to box: 0 when they overlap; otherwise the closest pair lies on an edge of one of them.
	// Without OutPA (and OutPB), the distance alone.
	double BoxBox(const FCollisionGeom& A, const FCollisionGeom& B, FVector* OutPA, FVector* OutPB)
	{
		if (BoxesOverlap(A, B))
		{
			if (OutPA)
			{
				*OutPA = *OutPB = (A.Center + B.Center) * 0.5;
			}
			return 0.0;
		}
		double Best = BIG_NUMBER;
		auto Edges = [&](const FCollisionGeom& From, const FCollisionGeom& To, bool bFromIsA) {
			FVector Ax[3];
			BoxAxes(From, Ax);
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				const int32 U = (Axis + 1) % 3, V = (Axis + 2) % 3;
				for (int32 SU = -1; SU <= 1; SU += 2)
				{
					for (int32 SV = -1; SV <= 1; SV += 2)
					{
						const FVector Base = From.Center + Ax[U] * (SU * Component(From.Extent, U)) + Ax[V] * (SV * Component(From.Extent, V));
						const FVector E = Ax[Axis] * Component(From.Extent, Axis);
						if (!OutPA)
						{
							Best = FMath::Min(Best, SegmentBoxDistance(Base - E, Base + E, To));
							continue;
						}
						FVector OnEdge, OnBox;
						const double D = SegmentBox(Base - E, Base + E, To, OnEdge, OnBox);
						if (D < Best)
						{
							Best = D;
							*OutPA = bFromIsA ? OnEdge : OnBox;
							*OutPB = bFromIsA ? OnBox : OnEdge;
						}
					}
				}
			}
		};
		Edges(A, B, true);
		Edges(B, A, false);
		return Best;
	}
}

namespace
{
	// Upright round shapes (spheres, and capsules whose axis is exactly vertical) against each
	// other and against axis-aligned boxes have closed forms: the distance between a vertical
	// segment and such a shape splits into a horizontal and a vertical part, so the set of core
	// positions within reach is a vertical capsule or a rounded box, and the first contact of the
	// moving core is a ray's entry into that set.
	bool IsUprightRound(const FCollisionGeom& G)
	{
		return G.Kind == FCollisionGeom::EKind::Point || (G.Kind == FCollisionGeom::EKind::Segment && G.Axis.X == 0.0 && G.Axis.Y == 0.0);
	}

	double UprightHalfLength(const FCollisionGeom& G) { return G.Kind == FCollisionGeom::EKind::Point ? 0.0 : G.HalfLength; }

	bool HasClosedForm(const FCollisionGeom& A, const FCollisionGeom& B)
	{
		return IsUprightRound(A) && (IsUprightRound(B) || (B.Kind == FCollisionGeom::EKind::Box && B.bAxisAligned));
	}

	// The distance between the cores of a closed-form pair.
	double ClosedFormCoreDistance(const FCollisionGeom& A, const FCollisionGeom& B)
	{
		const double HA = UprightHalfLength(A);
		if (B.Kind == FCollisionGeom::EKind::Box)
		{
			const double DX = FMath::Max(0.0, std::fabs(A.Center.X - B.Center.X) - B.Extent.X);
			const double DY = FMath::Max(0.0, std::fabs(A.Center.Y - B.Center.Y) - B.Extent.Y);
			const double DZ = FMath::Max(0.0, std::fabs(A.Center.Z - B.Center.Z) - B.Extent.Z - HA);
			return std::sqrt(DX * DX + DY * DY + DZ * DZ);
		}
		const double DX = A.Center.X - B.Center.X;
		const double DY = A.Center.Y - B.Center.Y;
		const double DZ = FMath::Max(0.0, std::fabs(A.Center.Z - B.Center.Z) - HA - UprightHalfLength(B));
		return std::sqrt(DX * DX + DY * DY + DZ * DZ);
	}

	// Entry of P + t D (t in [0, 1], P outside) into the ball of radius R about C.
	bool RayBall(const FVector& P, const FVector& D, const FVector& C, double R, double& OutT)
	{
		const FVector M = P - C;
		const double B = M | D;
		const double Cc = (M | M) - R * R;
		if (B >= 0.0 || Cc <= 0.0)
		{
			return false;
		}
		const double A = D | D;
		const double Disc = B * B - A * Cc;
		if (Disc < 0.0)
		{
			return false;
		}
		const double T = (-B - std::sqrt(Disc)) / A;
		if (T < 0.0 || T > 1.0)
		{
			return false;
		}
		OutT = T;
		return true;
	}

	// Entry of P + t D (t in [0, 1]) through the side of the cylinder of radius R around the line
	// along axis K through C, between Lo and Hi on that axis. A ray starting inside the infinite
	// cylinder has no side entry.
	bool RayCylinderSide(const FVector& P, const FVector& D, int32 K, const FVector& C, double Lo, double Hi, double R, double& OutT)
	{
		const int32 U = (K + 1) % 3, V = (K + 2) % 3;
		const double MU = Component(P, U) - Component(C, U), MV = Component(P, V) - Component(C, V);
		const double DU = Component(D, U), DV = Component(D, V);
		const double A = DU * DU + DV * DV;
		const double B = MU * DU + MV * DV;
		const double Cc = MU * MU + MV * MV - R * R;
		if (A <= 0.0 || B >= 0.0 || Cc <= 0.0)
		{
			return false;
		}
		const double Disc = B * B - A * Cc;
		if (Disc < 0.0)
		{
			return false;
		}
		const double T = (-B - std::sqrt(Disc)) / A;
		if (T < 0.0 || T > 1.0)
		{
			return false;
		}
		const double At = Component(P, K) + T * Component(D, K);
		if (At < Lo || At > Hi)
		{
			return false;
		}
		OutT = T;
		return true;
	}

	// The first t in [0, 1] at which the cores of a closed-form pair come within R of each other,
	// A's core starting farther away.
	bool ClosedFormFirstContact(const FCollisionGeom& A, const FVector& Delta, const FCollisionGeom& B, double R, double& OutT)
	{
		const FVector& P = A.Center;
		const double HA = UprightHalfLength(A);
		double Best = 2.0;
		double T = 0.0;
		if (B.Kind != FCollisionGeom::EKind::Box)
		{
			// A vertical capsule of radius R around B's axis, grown by A's half length.
			const double H = HA + UprightHalfLength(B);
			const double Lo = B.Center.Z - H, Hi = B.Center.Z + H;
			if (RayCylinderSide(P, Delta, 2, B.Center, Lo, Hi, R, T))
			{
				Best = T;
			}
			for (const double Z : {Lo, Hi})
			{
				if (RayBall(P, Delta, FVector(B.Center.X, B.Center.Y, Z), R, T) && T < Best)
				{
					Best = T;
				}
			}
			OutT = Best;
			return Best <= 1.0;
		}
		// The box, grown by A's half length up and down, then rounded by R.
		const FVector Min = B.Center - B.Extent - FVector(0.0, 0.0, HA);
		const FVector Max = B.Center + B.Extent + FVector(0.0, 0.0, HA);
		// The entry into the box grown by R on every side (which holds the rounded box).
		double TEnter = 0.0, TExit = 1.0;
		for (int32 I = 0; I < 3; ++I)
		{
			const double PI = Component(P, I), DI = Component(Delta, I);
			const double Lo = Component(Min, I) - R, Hi = Component(Max, I) + R;
			if (DI == 0.0)
			{
				if (PI < Lo || PI > Hi)
				{
					return false;
				}
				continue;
			}
			double T0 = (Lo - PI) / DI, T1 = (Hi - PI) / DI;
			if (T0 > T1)
			{
				std::swap(T0, T1);
			}
			TEnter = FMath::Max(TEnter, T0);
			TExit = FMath::Min(TExit, T1);
			if (TEnter > TExit)
			{
				return false;
			}
		}
		// Entered through a face (outside the box on one axis at most): that is the contact.
		const FVector Q = P + Delta * TEnter;
		int32 Outside = 0;
		for (int32 I = 0; I < 3; ++I)
		{
			Outside += (Component(Q, I) < Component(Min, I) || Component(Q, I) > Component(Max, I)) ? 1 : 0;
		}
		if (Outside <= 1 && TEnter > 0.0)
		{
			OutT = TEnter;
			return true;
		}
		// Otherwise the way in is round an edge or a corner: a ray that reaches a face region later
		// passes through an edge's cylinder first, so the edges and the corners decide.
		for (int32 K = 0; K < 3; ++K)
		{
			const int32 U = (K + 1) % 3, V = (K + 2) % 3;
			for (int32 Corner = 0; Corner < 4; ++Corner)
			{
				FVector C = FVector::ZeroVector;
				(U == 0 ? C.X : (U == 1 ? C.Y : C.Z)) = (Corner & 1) ? Component(Max, U) : Component(Min, U);
				(V == 0 ? C.X : (V == 1 ? C.Y : C.Z)) = (Corner & 2) ? Component(Max, V) : Component(Min, V);
				if (RayCylinderSide(P, Delta, K, C, Component(Min, K), Component(Max, K), R, T) && T < Best)
				{
					Best = T;
				}
			}
		}
		for (int32 Corner = 0; Corner < 8; ++Corner)
		{
			const FVector C((Corner & 1) ? Max.X : Min.X, (Corner & 2) ? Max.Y : Min.Y, (Corner & 4) ? Max.Z : Min.Z);
			if (RayBall(P, Delta, C, R, T) && T < Best)
			{
				Best = T;
			}
		}
		OutT = Best;
		return Best <= 1.0;
	}
}

FCollisionGeom FCollisionGeom::MakeSphere(const FVector& Center, double Radius)
{
	FCollisionGeom G;
	G.Kind = EKind::Point;
	G.Center = Center;
	G.Radius = FMath::Max(0.0, Radius);
	return G;
}

FCollisionGeom FCollisionGeom::MakeCapsule(const FVector& Center, double Radius, double HalfHeight, const FQuat& Rotation)
{
	FCollisionGeom G;
	G.Center = Center;
	G.Radius = FMath::Max(0.0, Radius);
	G.HalfLength = FMath::Max(0.0, HalfHeight - G.Radius);
	G.Rotation = Rotation;
	G.Axis = Rotation == FQuat::Identity ? FVector::UpVector : Rotation.RotateVector(FVector::UpVector);
	G.Kind = G.HalfLength > 0.0 ? EKind::Segment : EKind::Point;
	return G;
}

FCollisionGeom FCollisionGeom::MakeBox(const FVector& Center, const FVector& Extent, const FQuat& Rotation)
{
	FCollisionGeom G;
	G.Kind = EKind::Box;
	G.Center = Center;
	G.Extent = Extent.GetAbs();
	G.Rotation = Rotation;
	G.bAxisAligned = Rotation.Equals(FQuat::Identity, 1e-12);
	return G;
}

FCollisionGeom FCollisionGeom::Make(const FCollisionShape& Shape, const FVector& Position, const FQuat& Rotation)
{
	switch (Shape.ShapeType)
	{
	case ECollisionShape::Box: return MakeBox(Position, Shape.GetBox(), Rotation);
	case ECollisionShape::Sphere: return MakeSphere(Position, Shape.GetSphereRadius());
	case ECollisionShape::Capsule: return MakeCapsule(Position, Shape.GetCapsuleRadius(), Shape.GetCapsuleHalfHeight(), Rotation);
	default: return MakeSphere(Position, 0.0);
	}
}

void FCollisionGeom::GetSegment(FVector& OutA, FVector& OutB) const
{
	OutA = Center - Axis * HalfLength;
	OutB = Center + Axis * HalfLength;
}

FVector FCollisionGeom::GetBoundsHalfExtent() const
{
	if (Kind == EKind::Box)
	{
		if (bAxisAligned)
		{
			return Extent;
		}
		FVector Ax[3];
		BoxAxes(*this, Ax);
		return Ax[0].GetAbs() * Extent.X + Ax[1].GetAbs() * Extent.Y + Ax[2].GetAbs() * Extent.Z;
	}
	return Axis.GetAbs() * HalfLength + FVector(Radius);
}

FBox FCollisionGeom::GetBounds() const
{
	const FVector Half = GetBoundsHalfExtent();
	return FBox(Center - Half, Center + Half);
}

FVector CollisionGeometry::ClosestPointOnSegment(const FVector& P, const FVector& A, const FVector& B, double* OutT)
{
	const FVector AB = B - A;
	const double LenSq = AB.SizeSquared();
	double T = LenSq > 0.0 ? FMath::Clamp(((P - A) | AB) / LenSq, 0.0, 1.0) : 0.0;
	if (OutT)
	{
		*OutT = T;
	}
	return A + AB * T;
}

double CollisionGeometry::SegmentSegment(const FVector& P1, const FVector& Q1, const FVector& P2, const FVector& Q2, FVector& OutC1, FVector& OutC2)
{
	const FVector D1 = Q1 - P1;
	const FVector D2 = Q2 - P2;
	const FVector R = P1 - P2;
	const double A = D1 | D1;
	const double E = D2 | D2;
	const double F = D2 | R;
	double S = 0.0, T = 0.0;
	if (A <= 1e-18 && E <= 1e-18)
	{
		OutC1 = P1;
		OutC2 = P2;
		return (P1 - P2).Size();
	}
	if (A <= 1e-18)
	{
		T = FMath::Clamp(F / E, 0.0, 1.0);
	}
	else
	{
		const double C = D1 | R;
		if (E <= 1e-18)
		{
			S = FMath::Clamp(-C / A, 0.0, 1.0);
		}
		else
		{
			const double B = D1 | D2;
			const double Denom = A * E - B * B;
			S = Denom > 1e-18 ? FMath::Clamp((B * F - C * E) / Denom, 0.0, 1.0) : 0.0;
			T = (B * S + F) / E;
			if (T < 0.0)
			{
				T = 0.0;
				S = FMath::Clamp(-C / A, 0.0, 1.0);
			}
			else if (T > 1.0)
			{
				T = 1.0;
				S = FMath::Clamp((B - C) / A, 0.0, 1.0);
			}
		}
	}
	OutC1 = P1 + D1 * S;
	OutC2 = P2 + D2 * T;
	return (OutC1 - OutC2).Size();
}

double CollisionGeometry::SegmentAABB(const FVector& P, const FVector& Q, const FVector& Min, const FVector& Max, FVector& OutOnSegment, FVector& OutOnBox)
{
	// The squared distance from P + t (Q - P) to the box is a convex quadratic between the times
	// at which the point crosses a face plane: minimise it on each stretch between them.
	const FVector D = Q - P;
	double Breaks[8];
	int32 NumBreaks = 0;
	Breaks[NumBreaks++] = 0.0;
	for (int32 I = 0; I < 3; ++I)
	{
		const double DI = Component(D, I);
		if (DI == 0.0)
		{
			continue;
		}
		for (const double Bound : {Component(Min, I), Component(Max, I)})
		{
			const double T = (Bound - Component(P, I)) / DI;
			if (T > 0.0 && T < 1.0)
			{
				Breaks[NumBreaks++] = T;
			}
		}
	}
	Breaks[NumBreaks++] = 1.0;
	// At most eight times: an insertion sort (GCC's std::sort on a fixed array this small trips a
	// false array-bounds warning at -O3).
	for (int32 I = 1; I < NumBreaks; ++I)
	{
		const double T = Breaks[I];
		int32 J = I;
		for (; J > 0 && Breaks[J - 1] > T; --J)
		{
			Breaks[J] = Breaks[J - 1];
		}
		Breaks[J] = T;
	}

	double BestT = 0.0;
	double BestDistSq = BIG_NUMBER;
	auto Evaluate = [&](double T) {
		const FVector X = P + D * T;
		const double DistSq = (X - ClampToBox(X, Min, Max)).SizeSquared();
		if (DistSq < BestDistSq)
		{
			BestDistSq = DistSq;
			BestT = T;
		}
	};
	for (int32 K = 0; K + 1 < NumBreaks; ++K)
	{
		const double T0 = Breaks[K], T1 = Breaks[K + 1];
		Evaluate(T0);
		if (T1 <= T0)
		{
			continue;
		}
		// On this stretch each axis is below, inside or above its slab: sum of (p + t d - bound)^2.
		const FVector Mid = P + D * (0.5 * (T0 + T1));
		double QA = 0.0, QB = 0.0;
		for (int32 I = 0; I < 3; ++I)
		{
			const double M = Component(Mid, I);
			double Bound = 0.0;
			if (M < Component(Min, I))
			{
				Bound = Component(Min, I);
			}
			else if (M > Component(Max, I))
			{
				Bound = Component(Max, I);
			}
			else
			{
				continue;
			}
			const double DI = Component(D, I);
			QA += DI * DI;
			QB += 2.0 * DI * (Component(P, I) - Bound);
		}
		if (QA > 0.0)
		{
			const double T = -QB / (2.0 * QA);
			if (T > T0 && T < T1)
			{
				Evaluate(T);
			}
		}
	}
	Evaluate(1.0);
	OutOnSegment = P + D * BestT;
	OutOnBox = ClampToBox(OutOnSegment, Min, Max);
	return std::sqrt(BestDistSq);
}

double CollisionGeometry::CoreDistance(const FCollisionGeom& A, const FCollisionGeom& B, FVector& OutPA, FVector& OutPB)
{
	using EKind = FCollisionGeom::EKind;
	if (A.Kind == EKind::Box && B.Kind == EKind::Box)
	{
		return BoxBox(A, B, &OutPA, &OutPB);
	}
	if (B.Kind == EKind::Box)
	{
		FVector S0, S1;
		A.GetSegment(S0, S1);
		return SegmentBox(S0, S1, B, OutPA, OutPB);
	}
	if (A.Kind == EKind::Box)
	{
		FVector S0, S1;
		B.GetSegment(S0, S1);
		return SegmentBox(S0, S1, A, OutPB, OutPA);
	}
	if (A.Kind == EKind::Point && B.Kind == EKind::Point)
	{
		OutPA = A.Center;
		OutPB = B.Center;
		return (A.Center - B.Center).Size();
	}
	if (A.Kind == EKind::Point)
	{
		FVector S0, S1;
		B.GetSegment(S0, S1);
		OutPA = A.Center;
		OutPB = ClosestPointOnSegment(A.Center, S0, S1);
		return (OutPA - OutPB).Size();
	}
	if (B.Kind == EKind::Point)
	{
		FVector S0, S1;
		A.GetSegment(S0, S1);
		OutPB = B.Center;
		OutPA = ClosestPointOnSegment(B.Center, S0, S1);
		return (OutPA - OutPB).Size();
	}
	FVector A0, A1, B0, B1;
	A.GetSegment(A0, A1);
	B.GetSegment(B0, B1);
	return SegmentSegment(A0, A1, B0, B1, OutPA, OutPB);
}

double CollisionGeometry::CoreDistanceOnly(const FCollisionGeom& A, const FCollisionGeom& B)
{
	using EKind = FCollisionGeom::EKind;
	if (A.Kind == EKind::Box && B.Kind == EKind::Box)
	{
		return BoxBox(A, B, nullptr, nullptr);
	}
	if (A.Kind == EKind::Box || B.Kind == EKind::Box)
	{
		const FCollisionGeom& Box = A.Kind == EKind::Box ? A : B;
		FVector S0, S1;
		(A.Kind == EKind::Box ? B : A).GetSegment(S0, S1);
		return SegmentBoxDistance(S0, S1, Box);
	}
	FVector PA, PB;
	return CoreDistance(A, B, PA, PB);
}

double CollisionGeometry::Separation(const FCollisionGeom& A, const FCollisionGeom& B)
{
	if (HasClosedForm(A, B))
	{
		return ClosedFormCoreDistance(A, B) - (A.Radius + B.Radius);
	}
	return CoreDistanceOnly(A, B) - (A.Radius + B.Radius);
}

namespace
{
	// An upright sphere or capsule against a box turned about Z alone: in the box's frame the core
	// stays upright, so the separation has the closed form of an axis-aligned box. Rounding makes it
	// differ from the general distance by far less than Margin; the answer is taken from it only
	// when it is farther than that from the threshold (1: overlap, 0: apart), -1 otherwise
	// (including values that are not numbers).
	int32 UprightAgainstTurnedBox(const FCollisionGeom& Round, const FCollisionGeom& Box, double Inflation)
	{
		if (!IsUprightRound(Round) || Box.Kind != FCollisionGeom::EKind::Box || Box.bAxisAligned || Box.Rotation.X != 0.0 || Box.Rotation.Y != 0.0)
		{
			return -1;
		}
		const FVector L = Box.Rotation.UnrotateVector(Round.Center - Box.Center);
		const double HA = UprightHalfLength(Round);
		const double DX = FMath::Max(0.0, std::fabs(L.X) - Box.Extent.X);
		const double DY = FMath::Max(0.0, std::fabs(L.Y) - Box.Extent.Y);
		const double DZ = FMath::Max(0.0, std::fabs(L.Z) - Box.Extent.Z - HA);
		const double Gap = std::sqrt(DX * DX + DY * DY + DZ * DZ) - (Round.Radius + Box.Radius) - Inflation;
		const double Margin = 1e-6 * (1.0 + std::fabs(L.X) + std::fabs(L.Y) + std::fabs(L.Z) + HA + Box.Extent.X + Box.Extent.Y + Box.Extent.Z + Round.Radius);
		if (Gap > Margin)
		{
			return 0;
		}
		if (Gap < -Margin)
		{
			return 1;
		}
		return -1;
	}
}

bool CollisionGeometry::Overlap(const FCollisionGeom& A, const FCollisionGeom& B, double Inflation)
{
	if (!A.GetBounds().ExpandBy(Inflation).Intersect(B.GetBounds()))
	{
		return false;
	}
	return OverlapWithinBounds(A, B, Inflation);
}

bool CollisionGeometry::OverlapWithinBounds(const FCollisionGeom& A, const FCollisionGeom& B, double Inflation)
{
	int32 Known = UprightAgainstTurnedBox(A, B, Inflation);
	if (Known < 0)
	{
		Known = UprightAgainstTurnedBox(B, A, Inflation);
	}
	if (Known >= 0)
	{
		return Known == 1;
	}
	return Separation(A, B) <= Inflation;
}

namespace
{
	// The direction out of B for A's core at the closest points; when the cores touch, out of the
	// nearest face of a box, else against the move, else up.
	FVector ContactNormal(const FCollisionGeom& A, const FCollisionGeom& B, const FVector& PA, const FVector& PB, const FVector& Delta)
	{
		const FVector Diff = PA - PB;
		if (Diff.SizeSquared() > 1e-16)
		{
			return Diff.GetSafeNormal();
		}
		if (B.Kind == FCollisionGeom::EKind::Box)
		{
			const FVector L = ToBoxLocal(B, PA);
			int32 BestAxis = 2;
			double BestGap = BIG_NUMBER;
			double Sign = 1.0;
			for (int32 I = 0; I < 3; ++I)
			{
				const double Gap = Component(B.Extent, I) - std::fabs(Component(L, I));
				if (Gap < BestGap)
				{
					BestGap = Gap;
					BestAxis = I;
					Sign = Component(L, I) >= 0.0 ? 1.0 : -1.0;
				}
			}
			FVector Local = FVector::ZeroVector;
			(BestAxis == 0 ? Local.X : (BestAxis == 1 ? Local.Y : Local.Z)) = Sign;
			return B.bAxisAligned ? Local : B.Rotation.RotateVector(Local);
		}
		if (!Delta.IsNearlyZero(1e-12))
		{
			return -Delta.GetSafeNormal();
		}
		return FVector::UpVector;
	}
}

namespace
{
	// The least distance between segment P-Q and the set a segment A0-A1 covers while moving by D
	// (a parallelogram, or a segment when the move runs along it).
	double SegmentToSweptSegment(const FVector& P, const FVector& Q, const FVector& A0, const FVector& A1, const FVector& D)
	{
		FVector C1, C2;
		const FVector Side = A1 - A0;
		const FVector Normal = Side ^ D;
		const double NormalSize = Normal.Size();
		if (NormalSize <= 1e-9 * FMath::Max(1.0, Side.Size() * D.Size()))
		{
			// Degenerate: the swept set is the segment between its extreme points along the line.
			FVector Dir = D.SizeSquared() > Side.SizeSquared() ? D : Side;
			if (Dir.IsZero())
			{
				return CollisionGeometry::SegmentSegment(P, Q, A0, A0, C1, C2);
			}
			Dir = Dir.GetSafeNormal();
			const FVector Ends[4] = {A0, A1, A0 + D, A1 + D};
			FVector Lo = Ends[0], Hi = Ends[0];
			for (const FVector& E : Ends)
			{
				if ((E | Dir) < (Lo | Dir))
				{
					Lo = E;
				}
				if ((E | Dir) > (Hi | Dir))
				{
					Hi = E;
				}
			}
			return CollisionGeometry::SegmentSegment(P, Q, Lo, Hi, C1, C2);
		}
		const FVector N = Normal / NormalSize;
		// Inside test in the parallelogram's own coordinates (A0 + u Side + v D, u and v in [0, 1]).
		const double SS = Side | Side, SD = Side | D, DD = D | D;
		const double Det = SS * DD - SD * SD;
		auto Inside = [&](const FVector& X) {
			const FVector R = X - A0;
			const double RS = R | Side, RD = R | D;
			const double U = (RS * DD - RD * SD) / Det;
			const double V = (RD * SS - RS * SD) / Det;
			return U >= 0.0 && U <= 1.0 && V >= 0.0 && V <= 1.0;
		};
		double Best = BIG_NUMBER;
		const FVector Corners[4] = {A0, A1, A1 + D, A0 + D};
		for (int32 I = 0; I < 4; ++I)
		{
			Best = FMath::Min(Best, CollisionGeometry::SegmentSegment(P, Q, Corners[I], Corners[(I + 1) % 4], C1, C2));
		}
		const double HP = (P - A0) | N, HQ = (Q - A0) | N;
		for (const FVector* X : {&P, &Q})
		{
			const double H = (*X - A0) | N;
			if (Inside(*X - N * H))
			{
				Best = FMath::Min(Best, FMath::Abs(H));
			}
		}
		if ((HP <= 0.0 && HQ >= 0.0) || (HP >= 0.0 && HQ <= 0.0))
		{
			const double T = HP == HQ ? 0.0 : HP / (HP - HQ);
			if (Inside(P + (Q - P) * T))
			{
				Best = 0.0;
			}
		}
		return Best;
	}
}

bool CollisionGeometry::Sweep(const FCollisionGeom& A, const FVector& Delta, const FCollisionGeom& B, FSweepContact& OutContact)
{
	if (!HasClosedForm(A, B))
	{
		return SweepGeneral(A, Delta, B, OutContact);
	}
	FBox Swept = A.GetBounds();
	Swept += Swept.ShiftBy(Delta);
	if (!Swept.ExpandBy(Skin).Intersect(B.GetBounds()))
	{
		return false;
	}
	const double R = A.Radius + B.Radius;
	const double F0 = ClosedFormCoreDistance(A, B) - R;
	OutContact = FSweepContact();
	FVector PA, PB;
	if (F0 < -Skin)
	{
		// The general rules for a start in penetration.
		CoreDistance(A, B, PA, PB);
		OutContact.Time = 0.0;
		OutContact.bStartPenetrating = true;
		OutContact.PenetrationDepth = -F0;
		OutContact.Normal = ContactNormal(A, B, PA, PB, Delta);
		OutContact.ImpactPoint = PB + OutContact.Normal * B.Radius;
		return true;
	}
	const double MoveLength = Delta.Size();
	if (MoveLength <= 1e-12)
	{
		return false;
	}
	double Hit = 0.0;
	if (F0 <= TouchingSeparation)
	{
		// Touching: a hit only when the move goes into B.
		const double Step = FMath::Min(1.0, Skin / MoveLength);
		if (!(ClosedFormCoreDistance(A.Moved(Delta * Step), B) - R < F0))
		{
			return false;
		}
	}
	else if (!ClosedFormFirstContact(A, Delta, B, R + Skin, Hit))
	{
		return false;
	}
	CoreDistance(A.Moved(Delta * Hit), B, PA, PB);
	OutContact.Time = Hit;
	OutContact.Normal = ContactNormal(A, B, PA, PB, Delta);
	OutContact.ImpactPoint = PB + OutContact.Normal * B.Radius;
	return true;
}

bool CollisionGeometry::SweepGeneral(const FCollisionGeom& A, const FVector& Delta, const FCollisionGeom& B, FSweepContact& OutContact)
{
	FBox Swept = A.GetBounds();
	Swept += Swept.ShiftBy(Delta);
	if (!Swept.ExpandBy(Skin).Intersect(B.GetBounds()))
	{
		return false;
	}
	const double R = A.Radius + B.Radius;
	auto F = [&](double T) {
		FVector PA, PB;
		return CoreDistance(A.Moved(Delta * T), B, PA, PB) - R;
	};
	const double F0 = F(0.0);
	OutContact = FSweepContact();
	if (F0 < -Skin)
	{
		FVector PA, PB;
		CoreDistance(A, B, PA, PB);
		OutContact.Time = 0.0;
		OutContact.bStartPenetrating = true;
		OutContact.PenetrationDepth = -F0;
		OutContact.Normal = ContactNormal(A, B, PA, PB, Delta);
		OutContact.ImpactPoint = PB + OutContact.Normal * B.Radius;
		return true;
	}
	const double MoveLength = Delta.Size();
	if (MoveLength <= 1e-12)
	{
		return false;
	}
	if (F0 > Skin && A.Kind != FCollisionGeom::EKind::Box && B.Kind != FCollisionGeom::EKind::Box)
	{
		// Round shapes: the closest the cores ever come is the distance from B's core to the set
		// A's core sweeps; a pass that stays clear of the skin is a miss without stepping along it.
		FVector A0, A1, B0, B1;
		A.GetSegment(A0, A1);
		B.GetSegment(B0, B1);
		if (SegmentToSweptSegment(B0, B1, A0, A1, Delta) - R > Skin)
		{
			return false;
		}
	}
	double Hit = -1.0;
	if (F0 <= TouchingSeparation)
	{
		// Touching: a hit only when the move goes into B.
		const double Step = FMath::Min(1.0, Skin / MoveLength);
		if (F(Step) < F0)
		{
			Hit = 0.0;
		}
		else
		{
			return false;
		}
	}
	else
	{
		// Conservative advancement: f changes at most by the distance moved, so a step of
		// (f - Skin) / |Delta| never passes the contact. It reaches a head-on contact in a step or
		// two; a grazing pass that never touches ends when t passes 1. f - Skin is convex, so the
		// secant through the last two points, carried on, stays below it and its zero never passes
		// the contact either: the larger of the two steps is taken, which settles a slanting
		// approach in a few steps.
		double T = 0.0;
		double FT = F0;
		double TPrev = 0.0, FPrev = F0;
		bool bFound = false;
		for (int32 Iter = 0; Iter < 64; ++Iter)
		{
			if (FT <= TouchingSeparation)
			{
				bFound = true;
				break;
			}
			double Next = T + (FT - Skin) / MoveLength;
			if (Iter > 0 && FPrev > FT)
			{
				Next = FMath::Max(Next, T + (FT - Skin) * (T - TPrev) / (FPrev - FT));
			}
			TPrev = T;
			FPrev = FT;
			T = Next;
			if (T > 1.0)
			{
				return false;
			}
			FT = F(T);
		}
		if (!bFound)
		{
			// A long graze: settle it on the convex minimum, then bisect toward the contact.
			double A0 = T, A1 = 1.0;
			for (int32 Iter = 0; Iter < 60 && A1 - A0 > 1e-9; ++Iter)
			{
				const double M1 = A0 + (A1 - A0) / 3.0, M2 = A1 - (A1 - A0) / 3.0;
				if (F(M1) <= F(M2))
				{
					A1 = M2;
				}
				else
				{
					A0 = M1;
				}
			}
			const double TMin = 0.5 * (A0 + A1);
			if (F(TMin) > Skin)
			{
				return false;
			}
			double Lo = T, Hi = TMin;
			for (int32 Iter = 0; Iter < 60 && (Hi - Lo) * MoveLength > 1e-7; ++Iter)
			{
				const double Mid = 0.5 * (Lo + Hi);
				(F(Mid) <= Skin ? Hi : Lo) = Mid;
			}
			T = Lo;
		}
		Hit = T;
	}
	FVector PA, PB;
	CoreDistance(A.Moved(Delta * Hit), B, PA, PB);
	OutContact.Time = Hit;
	OutContact.Normal = ContactNormal(A, B, PA, PB, Delta);
	OutContact.ImpactPoint = PB + OutContact.Normal * B.Radius;
	return true;
}
