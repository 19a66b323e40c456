#pragma once
// What an amount grows to at a constant yearly inflation rate, compounded once a year.
namespace qm {

// The amount at start_age inflated by rate (percent per year) once for every whole year
// from the whole part of start_age up to, not including, the whole part of end_age. The
// ages are those the calculator accepts, 0 to 120.
float inflate(float amount, float rate, float start_age, float end_age);

}  // namespace qm
