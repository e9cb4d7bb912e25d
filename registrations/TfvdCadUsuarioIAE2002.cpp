/*
 * Lets an operator add, alter or exclude one user through the steps of the base form. PreparaTela
 * sets the screen for the operation ('I' inserts, 'A' alters), PreencheCampos copies the loaded
 * row into the controls, ValidaCamposObrigatorios throws when an entry is refused, and GravaDados
 * passes the typed values to Insere or Altera. These steps share two pieces of state: m_nome, the
 * name as loaded, which tells a rename from an unchanged name, and the visibility of the
 * repetition field, which decides whether the repetition is checked.
 */
#include "registrations/TfvdCadUsuarioIAE2002.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/SenhaUsuario.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdPanel.h"

#include <QApplication>
#include <QCursor>

TfvdCadUsuarioIAE2002::TfvdCadUsuarioIAE2002(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("fvdCadUsuarioIAE2002"));
    setWindowTitle(QStringLiteral("Usuário"));
    resize(430, 220);
    QWidget* p = vdPanel1;
    const int topo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 14;
    auto edit = [&](const char* nome, int y, int largura, int maximo) {
        auto* e = new TvdEdit(p);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(maximo);
        e->setGeometry(130, y, largura, 21);
        return e;
    };
    auto rotulo = [&](const char* nome, const char* texto, QWidget* controle, int y) {
        auto* s = new TvdStaticText(QString::fromUtf8(texto), p);
        s->setObjectName(QString::fromLatin1(nome));
        s->SetFocusControl(controle);
        s->setGeometry(10, y, 118, 21);
        return s;
    };
    edNomeUsuario = edit("edNomeUsuario", topo, 270, 30);
    stNomeUsuario = rotulo("stNomeUsuario", "&Nome do Usuário", edNomeUsuario, topo);
    stNomeUsuario->SetvdRequiredField(true);
    edSenha = edit("edSenha", topo + 28, 150, kTamanhoMaximoSenha);
    edSenha->setEchoMode(QLineEdit::Password);
    stSenha = rotulo("stSenha", "&Senha", edSenha, topo + 28);
    edRepetirSenha = edit("edRepetirSenha", topo + 56, 150, kTamanhoMaximoSenha);
    edRepetirSenha->setEchoMode(QLineEdit::Password);
    stRepetirSenha = rotulo("stRepetirSenha", "&Repetir senha", edRepetirSenha, topo + 56);
    cbStatus = new TvdComboBox(p);
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    cbStatus->addItems({QStringLiteral("Normal"), QStringLiteral("SuperUsuario")});
    cbStatus->setCurrentIndex(0);
    // The operator cannot change the status here; it stays at index 0 unless SetStatus loads
    // another.
    cbStatus->setEnabled(false);
    cbStatus->setGeometry(130, topo + 84, 150, 21);
    stStatus = rotulo("stStatus", "S&tatus", cbStatus, topo + 84);
    // Connected after both password fields exist, because the handler also reads edRepetirSenha.
    connect(edSenha, &QLineEdit::textChanged, this, [this] { edSenhaChange(); });
    PrimeiroControle = edNomeUsuario;
}

void TfvdCadUsuarioIAE2002::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("evdUsuario"));
    SetCampoChave(QStringLiteral("cdUsuario"));
}

// The visibility set here is also state: edSenhaChange and ValidaCamposObrigatorios read it back
// through isVisibleTo. That call answers relative to the form, so it is right even while the form
// itself is not on screen.
void TfvdCadUsuarioIAE2002::MostraRepeticao(bool mostra) {
    stRepetirSenha->setVisible(mostra);
    edRepetirSenha->setVisible(mostra);
    stRepetirSenha->SetvdRequiredField(mostra);
}

void TfvdCadUsuarioIAE2002::PreparaTela() {
    // Cleared ahead of the base call, so a name that SetNome stores while it runs is kept.
    m_nome.clear();
    cbStatus->setCurrentIndex(0);
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    const bool inclusao = Operacao() == QLatin1Char('I');
    // A new user needs a password; an alteration keeps the stored one unless one is typed.
    stSenha->SetvdRequiredField(inclusao);
    MostraRepeticao(inclusao);
    AjustaCorStaticText();
}

void TfvdCadUsuarioIAE2002::SetNome(const QString& nome) {
    m_nome = nome;
    edNomeUsuario->setText(nome);
}

void TfvdCadUsuarioIAE2002::SetStatus(const QString& status) {
    // A trimmed "1" selects index 1; any other text, blank included, falls to 0. DadosDigitados
    // writes the index back as the code, so the order of the combo items must not change.
    cbStatus->setCurrentIndex(status.trimmed() == QLatin1String("1") ? 1 : 0);
}

void TfvdCadUsuarioIAE2002::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdField nome = dsDadosCad->FieldByName(QStringLiteral("nmUsuario"));
    if (!nome.IsNull()) SetNome(nome.AsString().trimmed());
    const TvdField status = dsDadosCad->FieldByName(QStringLiteral("flStatus"));
    if (!status.IsNull()) SetStatus(status.AsString());
    edSenha->clear();
}

// In an alteration the first character typed brings up the repetition field. Emptying the password
// afterwards does not hide it again, so both fields must then be empty to pass the comparison.
void TfvdCadUsuarioIAE2002::edSenhaChange() {
    if (Operacao() != QLatin1Char('A') || edRepetirSenha->isVisibleTo(this)) return;
    if (edSenha->text().isEmpty()) return;
    MostraRepeticao(true);
    AjustaCorStaticText();
}

// Checks run from the cheapest to the one that queries the database. Each refusal shows its
// message, puts the focus on the field at fault and throws, so nothing after it runs.
void TfvdCadUsuarioIAE2002::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    const QString tamanho = ConfereTamanhoSenha(edSenha->text());
    if (!tamanho.isEmpty()) {
        ::MensagemErro(tamanho);
        FocaControle(edSenha);
        throw EAbortSilencioso();
    }
    if (edRepetirSenha->isVisibleTo(this) && edRepetirSenha->text() != edSenha->text()) {
        ::MensagemErro(Traduz(QStringLiteral("A repetição da senha não confere com a senha")));
        FocaControle(edRepetirSenha);
        throw EAbortSilencioso();
    }
    const QString nome = edNomeUsuario->text().trimmed();
    // The exact comparison spares the query when an alteration leaves the name as it was. Changing
    // "Ana" to "ANA" does run it, and ehOProprio below then lets the name through.
    const bool testaNome = Operacao() == QLatin1Char('I') ||
                           (Operacao() == QLatin1Char('A') && nome.compare(m_nome.trimmed(), Qt::CaseSensitive) != 0);
    if (testaNome && Ciclo.Conexao() && ExisteNomeUsuario(*Ciclo.Conexao(), nome)) {
        // Renaming a user to his own name in another letter case is not a duplicate.
        const bool ehOProprio = Operacao() == QLatin1Char('A') && nome.compare(m_nome.trimmed(), Qt::CaseInsensitive) == 0;
        if (!ehOProprio) {
            ::MensagemErro(Traduz(QStringLiteral("Usuário já cadastrado.")));
            FocaControle(edNomeUsuario);
            throw EAbortSilencioso();
        }
    }
}

TDadosUsuario TfvdCadUsuarioIAE2002::DadosDigitados() const {
    TDadosUsuario d;
    d.nome = edNomeUsuario->text().trimmed();
    d.senha = edSenha->text();
    // A combo with no selection has index -1, which is written as "0".
    d.flStatus = QString::number(qMax(0, cbStatus->currentIndex()));
    return d;
}

void TfvdCadUsuarioIAE2002::Insere() {
    InsereUsuario(*Ciclo.Conexao(), Codigo(), vdAplicacao.GetSistema(), DadosDigitados());
}

void TfvdCadUsuarioIAE2002::Altera() {
    AlteraUsuario(*Ciclo.Conexao(), PegaValorChave(), vdAplicacao.GetSistema(), DadosDigitados());
}

void TfvdCadUsuarioIAE2002::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out, also when Insere or Altera throws.
    struct TRestauraCursor {
        ~TRestauraCursor() { QApplication::restoreOverrideCursor(); }
    } restaura;
    if (Operacao() == QLatin1Char('I')) Insere();
    else if (Operacao() == QLatin1Char('A')) Altera();
}

void TfvdCadUsuarioIAE2002::ExcluiDados() { ExcluiUsuario(*Ciclo.Conexao(), PegaValorChave()); }

void TfvdCadUsuarioIAE2002::LimpaCampos() {
    TfvdFormConfirmarCancelarCad2002::LimpaCampos();
    edNomeUsuario->clear();
    edSenha->clear();
    edRepetirSenha->clear();
    cbStatus->setCurrentIndex(0);
    m_nome.clear();
}
