/* A host program of the installed suite: prices a payment with ZeroBond and prints the text of a
 * refusal, as a C host would. */
#include <stdio.h>

#include "notes/ZeroBond.h"
#include "notes/result_codes.h"

int main(void) {
  const double tenors[] = {0.25, 1.0, 2.0}, rates[] = {0.031, 0.033, 0.035};
  double price = 0.0;
  int16_t rc = ZeroBond_Price(tenors, rates, 3, 1000000.0, 730, &price);
  if (rc != 1) return 1;
  printf("price %.6f\n", price);
  rc = ZeroBond_Price(tenors, rates, 0, 1000000.0, 730, &price);
  printf("refused %d: %s\n", rc, notes_result_message(rc, NOTES_FAMILY_EQUITY));
  return 0;
}
