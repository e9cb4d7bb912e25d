#pragma once
// The starting rows of a new farm, beside its emrEmpresa and goal rows: farm 0's field
// settings, growth tables, work schedule, feed-mill settings and products, report settings, a zero opening stock of every
// vaccine and material, the account shares, and the users' access to the farm. Runs inside
// the caller's transaction.
class TvdConnection;

void PreparaNovaGranja(TvdConnection& conexao, int cdEmpresa);
