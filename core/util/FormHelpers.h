#pragma once
// Form helpers that read the database (no window): the per-screen insert/alter permission
// of integrator installations.
#include <QString>

class TvdConnection;

// Both true unless emrControleTelasIntegradora has a row for the form: then the administrator's
// or the user's "S"/"N" flags decide. Any error reading the table leaves both true.
void RetornaPermissaoTela(TvdConnection& conexao, const QString& nomeForm, bool& inclusao, bool& alteracao);
