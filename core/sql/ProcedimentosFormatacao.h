#pragma once
// Installs the formatting procedures SP_FORMATFLOAT and SP_FORMATDATE (shipped as
// share/scripts/Procedimentos/*.sql) on a database; the schema scripts include the same files.
class TvdConnection;

void InstalaProcedimentosFormatacao(TvdConnection& conexao);
