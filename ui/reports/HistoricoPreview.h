#pragma once
// Shows a document kept in the report history again, in the preview.
class QWidget;
class TvdConnection;

// False when the row is gone (nothing is shown).
bool MostraRelatorioGuardado(TvdConnection& conexao, int id, QWidget* dono = nullptr);
