#pragma once
// A new database's administrator (user 0) has no password. Before the first login the
// administrator chooses one; nobody enters as administrator without it.
#include <QDialog>
#include <QString>

class QLineEdit;
class TvdConnection;

bool AdministradorSemSenha(TvdConnection& conexao);
// Empty when the password was stored; otherwise the reason, in Portuguese.
QString DefineSenhaAdministrador(TvdConnection& conexao, const QString& senha, const QString& confirmacao);

class TfmrSenhaAdministrador : public QDialog {
    Q_OBJECT
public:
    TfmrSenhaAdministrador(TvdConnection& conexao, QWidget* dono = nullptr);
    QLineEdit* ebSenha;
    QLineEdit* ebConfirmacao;
    void accept() override;

private:
    TvdConnection& m_conexao;
};
