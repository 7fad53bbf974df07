#pragma once

// Depreciation of one year of an asset's life by straight line, sum of the
// years' digits or declining balance, with the value left to depreciate.
class DprcBrain {
public:
  double xBasis = 0; // depreciable basis, the cost of the asset
  double xSalv = 0;  // salvage value
  double iLife = 0;  // useful life in years; may have a fraction
  double iYear = 0;  // the year asked for, a whole number of at least 1
  double xFact = 0;  // declining-balance factor in percent (200: twice the straight-line rate)
  double dRDV = 0;   // remaining depreciable value after the year
  double dRBV = 0;   // remaining book value after the year
  double dDEP = 0;   // depreciation of the year

  // Checks the inputs; true, with the pending error's detail set to the last
  // failing check, when one is invalid. Clears the pending error first.
  bool CheckData();

  // The year's depreciation and the balances after it. Each checks the inputs
  // first and can record the year-loop limit as the pending error.
  void Cal_SL();
  void Cal_SOYD();
  void Cal_DB();

private:
  enum class Method { StraightLine, SumOfDigits, DecliningBalance };
  void Calculate(Method method);
};
