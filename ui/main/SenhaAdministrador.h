#pragma once
// A new database's administrator (user 0) has no password. Before the first login the
// administrator chooses one; nobody enters as administrator without it.
#include "ui/controls/TvdEdit.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QString>

class TvdConnection;

bool AdministradorSemSenha(TvdConnection& conexao);
// Empty when the password was stored; otherwise the reason, in Portuguese.
QString DefineSenhaAdministrador(TvdConnection& conexao, const QString& senha, const QString& confirmacao);

// The first-run window on the system's dialog frame: title strip, "OK" and "Cancelar".
// OK stores the password and closes; a refused password shows the reason and stays open.
class TfmrSenhaAdministrador : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    TfmrSenhaAdministrador(TvdConnection& conexao, QWidget* dono = nullptr);
    TvdEdit* ebSenha;
    TvdEdit* ebConfirmacao;
    void accept() override;

protected:
    void btConfirmarClick() override;
    void btCancelarClick() override;

private:
    TvdConnection& m_conexao;
};
