#pragma once
// Hollerin has no login of its own: before the support console opens, the administrator's user
// and password are asked here and checked as the login checks them.
#include "core/sql/Usuarios.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class TvdConnection;
class TvdEdit;

class TfbckAcessoSuporte : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    TfbckAcessoSuporte(TvdConnection& conexao, QWidget* parent = nullptr);
    TvdEdit* ebUsuario = nullptr;
    TvdEdit* ebSenha = nullptr;
    // The administrator who entered (after OK).
    const TUsuario& Usuario() const { return m_usuario; }
    void accept() override;

protected:
    void btConfirmarClick() override;
    void btCancelarClick() override;

private:
    TvdConnection& m_conexao;
    TUsuario m_usuario;
};
