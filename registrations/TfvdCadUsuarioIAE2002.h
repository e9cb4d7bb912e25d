#pragma once
// The user form: name (unique among active users, letter case ignored), password with its
// repetition, and the status (only normal users are created here). The password is never
// shown: an alteration starts with the field empty, which keeps the stored password, and a
// typed one must be repeated. Excluding marks the user inactive; his rights stay.
#include "registrations/CadUsuario.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class TvdComboBox;
class TvdEdit;
class TvdStaticText;

class TfvdCadUsuarioIAE2002 : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfvdCadUsuarioIAE2002(QWidget* parent = nullptr);

    TvdStaticText* stNomeUsuario = nullptr;
    TvdEdit* edNomeUsuario = nullptr;
    TvdStaticText* stSenha = nullptr;
    TvdEdit* edSenha = nullptr;
    TvdStaticText* stRepetirSenha = nullptr;
    TvdEdit* edRepetirSenha = nullptr;
    TvdStaticText* stStatus = nullptr;
    TvdComboBox* cbStatus = nullptr;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;

    virtual void Insere();
    virtual void Altera();
    // What the form writes, from its fields.
    virtual TDadosUsuario DadosDigitados() const;

    void SetNome(const QString& nome);
    void SetStatus(const QString& status);
    QString NomeCarregado() const { return m_nome; }

protected:
    void edSenhaChange();
    void MostraRepeticao(bool mostra);

private:
    QString m_nome;
};
