/*
 * Keeps only a pointer to the frontend, which must outlive the session.
 */
#include "session.h"

#include "table/catalogue_setup.h"

namespace rs {

Session::Session(Frontend& fe) : frontend(&fe) {
  WriteCatalogue(table);
}

}  // namespace rs
