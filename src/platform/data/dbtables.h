#pragma once
// The data layer in one include: databases, queries, fields, parameters, update
// objects and data sources.
#include "formatsettings.h"
#include "tdatabase.h"
#include "tdataset.h"
#include "tdatasource.h"
#include "tfield.h"
#include "tparams.h"
#include "tquery.h"
#include "tstrings.h"
#include "tupdatesql.h"
