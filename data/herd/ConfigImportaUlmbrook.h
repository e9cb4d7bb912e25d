#pragma once
// The cooperative's per-farm import settings (ecusConfigImportaUlmbrook): which of its two monthly
// files a farm imports and which cooperative it belongs to. A farm without a row imports nothing.
// One writer creates the rows, for a new farm and for the farms registered since the last login.
class TvdConnection;

// Every farm of emrEmpresa above 0 without a row gets one importing both files ('S', 'S') with no
// cooperative code; with `empresa` above 0, only that farm. The rows created.
int CriaConfigImportaUlmbrook(TvdConnection& conexao, int empresa = 0);
