/*
 * Ties an entry form to its life-cycle object Ciclo, which calls back into the form's virtual
 * steps through lambdas set in the constructor. PreparaTela readies the fields and title for the
 * mode, FormShow settles length limits and first focus, and Confirma runs the operation under a
 * busy flag. PrimeiroControle, found when the form shows or first takes focus, is reused whenever
 * the focus must return to the start. After a confirmed operation FormClose reopens the caller's
 * data set. The last methods let a lookup open such a form for an insert and receive the new code.
 */
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

#include "ui/forms/LimiteTextoColunas.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/text/Traduz.h"
#include "ui/forms/DigitacaoNaoGravada.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdImagens.h"
#include "ui/util/FormHelpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>

namespace {
// The fields count as saved once the form's own work of this turn is done (its fields filled
// when shown, or cleared for the next record after a save): Escape asks only about input since.
void marcaDepois(TfvdFormConfirmarCancelarCad2002* f) {
    // The queued call waits for the event loop, and since f is its context object Qt drops it if
    // the form is destroyed first.
    QMetaObject::invokeMethod(f, [f] { MarcaCamposGravados(f, f->vdPanel1); }, Qt::QueuedConnection);
}
}  // namespace

TfvdFormConfirmarCancelarCad2002::TfvdFormConfirmarCancelarCad2002(QWidget* parent)
    : TfvdFormConfirmarCancelarBase2002(parent) {
    stOperacaoTela->setText(QStringLiteral("Nome da Tela + Operação"));
    Ciclo.SetConexao(vdAplicacao.GetADOConnection());
    // The lambdas resolve virtual methods when Ciclo calls them, so overrides of derived forms are
    // reached although the wiring happens in this base constructor.
    Ciclo.ValidaCamposObrigatorios = [this] {
        ValidaTextosBanco();  // before any check that reads the database with the typed text
        ValidaCamposObrigatorios();
    };
    Ciclo.GravaDados = [this] { GravaDados(); };
    Ciclo.LimpaCampos = [this] { LimpaCampos(); };
    Ciclo.FocaPrimeiroControle = [this] { FocaPrimeiroControle(); };
    Ciclo.SetaInfoTabela = [this] { SetaInfoTabela(); };
    Ciclo.PegaDataOperacao = [this] { return PegaDataOperacao(); };
    Ciclo.ValidaPeriodoNaAlteracao = [this] { return ValidaPeriodoNaAlteracao(); };
    Ciclo.ExcluiDados = [this] { ExcluiDados(); };
    Ciclo.ProximoCodigo = [this] { return ProximoCodigo(); };
}

TfvdFormConfirmarCancelarCad2002* TfvdFormConfirmarCancelarCad2002::SetOperacao(QChar op) {
    // The mode is compared with capital letters throughout, so a lower-case 'a' must become 'A'
    // here.
    Ciclo.Operacao = op.toUpper();
    return this;
}

void TfvdFormConfirmarCancelarCad2002::SetConexao(TvdConnection* c) {
    // Every query of the form moves to the connection.
    for (TvdQuery* q : findChildren<TvdQuery*>()) {
        // Closing comes before the switch, so a query that was open has to be opened again by
        // whoever needs its rows. dsDadosCad is touched only if it is a child of this form.
        q->Close();
        q->SetConnection(c);
    }
    // qyGeral is a member of Ciclo and is handled apart from the child queries found above.
    Ciclo.qyGeral.Close();
    Ciclo.SetConexao(c);
}

void TfvdFormConfirmarCancelarCad2002::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    Ciclo.QtdeInclusoes = 0;
    AbertoPelaPesquisa = false;
    Ciclo.GravaLogAtivo = true;
}

TvdDate* TfvdFormConfirmarCancelarCad2002::PegaPrimeiraData() const {
    // isHidden is true only for an edit hidden explicitly. PreparaTela can thus find the date
    // before the window is on screen, when isVisible would still be false.
    for (TvdDate* d : findChildren<TvdDate*>())
        if (!d->isHidden()) return d;
    return nullptr;
}

QDate TfvdFormConfirmarCancelarCad2002::PegaDataOperacao() {
    TvdDate* d = PegaPrimeiraData();
    // Without a date edit, or with a blank one, the result is a null QDate.
    if (!d || d->text().trimmed().isEmpty()) return {};
    return d->GetData();
}

// Reads the key from the current row of the caller's data set. A missing, closed or empty data
// set, an unset CampoChave and a null field all give an empty string.
QString TfvdFormConfirmarCancelarCad2002::PegaValorChave() {
    if (!dsDadosCad || !dsDadosCad->Active() || dsDadosCad->IsEmpty() || CampoChave().isEmpty()) return {};
    const TvdField f = dsDadosCad->FindField(CampoChave());
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

void TfvdFormConfirmarCancelarCad2002::GravaDados() { Ciclo.VerificaLancamentoExportado(); }

void TfvdFormConfirmarCancelarCad2002::ExcluiDados() { Ciclo.ExcluiDadosPadrao(); }

QString TfvdFormConfirmarCancelarCad2002::ProximoCodigo() { return Ciclo.ProximoCodigoPadrao(); }

void TfvdFormConfirmarCancelarCad2002::LocalizaRegistro() {
    // Taken again from the data set, whose current row may have changed since PreparaTela.
    Ciclo.ValorChaveAtual = PegaValorChave();
    Ciclo.LocalizaRegistro();
}

void TfvdFormConfirmarCancelarCad2002::FocaPrimeiroControle() {
    if (PrimeiroControle) {
        // If the remembered control is hidden or disabled the focus stays where it is; no
        // substitute is looked for.
        if (PrimeiroControle->isVisible() && PrimeiroControle->isEnabled()) PrimeiroControle->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* ativo = QApplication::focusWidget();
    // With nothing remembered yet, the control that has the focus inside this form becomes the
    // first control from now on.
    if (ativo && isAncestorOf(ativo) && ativo->isVisible()) {
        ativo->setFocus(Qt::OtherFocusReason);
        PrimeiroControle = ativo;
    }
}

void TfvdFormConfirmarCancelarCad2002::AlteraCasasDecimais(TvdMoney* edit, bool paraCima, int decimais) {
    if (!edit) return;
    // The digits stay where they are, so one more decimal reads them ten times smaller;
    // the factor of ten brings the amount back.
    edit->SetvdDecimals(decimais);
    // Read only after the decimals changed. Going up from 2 to 3, 12.34 is now read as 1.234 and
    // times 10 gives 12.34 again; going down to 1 it is read as 123.4 and is divided by 10. The
    // factor suits a change of one decimal per click, and amounts of zero or below are left alone.
    const double valor = edit->GetValor();
    if (valor > 0) edit->SetValor(paraCima ? valor * 10 : valor / 10);
}

void TfvdFormConfirmarCancelarCad2002::UpDownClique(QObject* sender, bool paraCima) {
    auto* ud = qobject_cast<TvdUpDown*>(sender);
    if (!ud) return;
    auto* valor = qobject_cast<TvdMoney*>(ud->vdLinkedEdit());
    auto* casas = qobject_cast<TvdMoney*>(ud->Associate());
    if (!valor || !casas) return;
    const int decimais = static_cast<int>(casas->GetValor());
    // A click at the stepper's limit leaves the count as it was: the amount must not move.
    if (decimais == valor->vdDecimals()) return;
    AlteraCasasDecimais(valor, paraCima, decimais);
}

void TfvdFormConfirmarCancelarCad2002::LigaUpDown(TvdUpDown* upDown) {
    if (!upDown) return;
    connect(upDown, &TvdUpDown::Click, this, [this, upDown](bool paraCima) { UpDownClique(upDown, paraCima); });
}

void TfvdFormConfirmarCancelarCad2002::AjustaCorStaticText() {
    // Only texts lying directly on the panel take its colour; those inside nested containers keep
    // their own.
    for (TvdStaticText* st : vdPanel1->findChildren<TvdStaticText*>(Qt::FindDirectChildrenOnly)) {
        QPalette p = st->palette();
        p.setColor(QPalette::Window, vdPanel1->palette().color(QPalette::Window));
        st->setPalette(p);
    }
}

void TfvdFormConfirmarCancelarCad2002::DesabilitaControles() {
    for (QWidget* w : vdPanel1->findChildren<QWidget*>()) {
        // Containers are skipped because disabling one would disable everything inside it, and
        // buttons because Confirmar must still work to carry out an exclusion.
        if (qobject_cast<TvdPanel*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<TvdBitBtn*>(w) ||
            qobject_cast<QTabWidget*>(w))
            continue;
        // Children of a disabled control follow it; only the outer fields need it.
        if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QLineEdit*>(w)) continue;
        w->setEnabled(false);
    }
}

// Must run after the mode, data set and connection are set and before the form shows.
// SetaInfoTabela comes ahead of PegaValorChave, which returns an empty key while CampoChave is
// unset. Any mode other than 'A' or 'E' is treated as an insert.
void TfvdFormConfirmarCancelarCad2002::PreparaTela() {
    GaranteCriacao();
    Ciclo.Codigo.clear();
    Ciclo.NomeForm = objectName();
    SetaInfoTabela();
    AjustaCorStaticText();
    Ciclo.DataOperacao = QDate();
    const QString caption = Traduz(windowTitle());
    const QChar op = Operacao();
    if (op == QLatin1Char('A') || op == QLatin1Char('E')) {
        Ciclo.ValorChaveAtual = PegaValorChave();
        PreencheCampos();
        // Read after PreencheCampos has filled the edits, so it holds the record's date as it was
        // before the user types.
        Ciclo.DataOperacao = PegaDataOperacao();
        if (op == QLatin1Char('A')) {
            stOperacaoTela->setText(caption + QStringLiteral(" - ") + Traduz(QStringLiteral("Alteração")));
        } else {
            stOperacaoTela->setText(caption + QStringLiteral(" - ") + Traduz(QStringLiteral("Exclusão")));
            DesabilitaControles();
        }
    } else {
        FocaPrimeiroControle();
        stOperacaoTela->setText(caption + QStringLiteral(" - ") + Traduz(QStringLiteral("Inclusão")));
    }
}

void TfvdFormConfirmarCancelarCad2002::FormShow() {
    TfvdFormConfirmarCancelarBase2002::FormShow();
    // the title 11 pixels in and 6 down, within the strip, whatever size the form takes after
    stOperacaoTela->setGeometry(11, 6, width() - 22, AlturaFaixa - 6);
    stOperacaoTela->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stOperacaoTela->setText(stOperacaoTela->text().toUpper());
    // The key edit is disabled before the first control is sought, so the focus does not settle on
    // it.
    if (ControleChave) ControleChave->setEnabled(false);
    // Without an open connection the edits get no limits from the columns.
    if (TvdConnection* c = Ciclo.Conexao(); c && c->Connected()) LimitaEditsPelasColunas(this, *c, NomeTabela(), TextosOutrasColunas);
    QWidget* ativo = QApplication::focusWidget();
    if (ativo && isAncestorOf(ativo)) PrimeiroControle = ativo;
    else if (!PrimeiroControle) {
        // Follows the tab order from the panel and stops on leaving it or coming full circle. The
        // first enabled line edit other than the key becomes the first control.
        for (QWidget* w = vdPanel1->nextInFocusChain(); w && w != vdPanel1; w = w->nextInFocusChain()) {
            if (!vdPanel1->isAncestorOf(w)) break;
            if (qobject_cast<QLineEdit*>(w) && w != ControleChave && w->isEnabled()) {
                PrimeiroControle = w;
                break;
            }
        }
    }
    Ciclo.Confirmou = false;
    if (Operacao() == QLatin1Char('I') || Operacao() == QLatin1Char('A')) marcaDepois(this);
    // An insert form stays open after each save, so its second button closes the window more than
    // it cancels anything; picture, hint and caption change to say so.
    if (Operacao() == QLatin1Char('I')) {
        // If the picture is not in the resources, the cancel pictures loaded by FormCreate remain.
        if (!ImagemRecurso(QStringLiteral("BTFECHAR")).isNull())
            CarregaBitmapsBotao(btCancelar, QStringLiteral("BTFECHAR"), {}, {});
        btCancelar->setToolTip(Traduz(QStringLiteral("Clique aqui para fechar a tela")));
        stCancelar->setText(Traduz(QStringLiteral("Fech&ar"), objectName() + QStringLiteral("_btCancelar")));
        btCancelar->setText(stCancelar->text());
    }
}

void TfvdFormConfirmarCancelarCad2002::FormClose() {
    // Runs for every way of closing, but the query is repeated only after a confirmed operation.
    // The caller's data set must therefore still exist at this point.
    TfvdFormConfirmarCancelarBase2002::FormClose();
    // The caller shows what was saved.
    if (Confirmou() && dsDadosCad && !dsDadosCad->SQL().isEmpty()) {
        dsDadosCad->Close();
        dsDadosCad->Open();
    }
}

void TfvdFormConfirmarCancelarCad2002::ExecutaOperacao() {
    Ciclo.ValorChaveAtual = PegaValorChave();
    // The SQL times of the save go to the trace also when it fails.
    struct TGravaTempos {
        ~TGravaTempos() { GravaTemposSQL(); }
    } tempos;
    Ciclo.ExecutaOperacao();
}

void TfvdFormConfirmarCancelarCad2002::Confirma() {
    if (Ocupado()) return;  // a second click while the first one still runs
    SetOcupado(true);
    // The destructor clears the busy flag also when the operation throws; otherwise every later
    // click would be ignored.
    struct TLibera {
        TfvdFormConfirmarCancelarCad2002* f;
        ~TLibera() { f->SetOcupado(false); }
    } libera{this};
    GravaLogSQL(QStringLiteral("--*** ") + objectName() + QStringLiteral(" - ") + QString(Operacao()));
    IniciaOperacaoSQL();
    ExecutaOperacao();
    // Not reached when the operation throws, so the form stays open with what was typed. After an
    // insert the fields are marked as saved once they have been cleared for the next record.
    if (Operacao() == QLatin1Char('A') || Operacao() == QLatin1Char('E')) done(mrOk);
    else marcaDepois(this);
}

void TfvdFormConfirmarCancelarCad2002::btConfirmarClick() { Confirma(); }

void TfvdFormConfirmarCancelarCad2002::eventoOnAfterCreateForm(QObject*, QWidget* form) {
    PreparaInclusaoPelaPesquisa(form, Ciclo.Conexao());
}

void TfvdFormConfirmarCancelarCad2002::eventoOnAfterCloseForm(QObject* sender, QWidget* form, int) {
    DevolveCodigoAPesquisa(sender, form);
}

void TfvdFormConfirmarCancelarCad2002::PreparaInclusaoPelaPesquisa(QWidget* form, TvdConnection* conexao) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(form);
    if (!cad) return;
    // Mode and connection come before PreparaTela, which reads the mode and may already load data.
    cad->SetOperacao(QLatin1Char('I'));
    if (conexao) cad->SetConexao(conexao);
    cad->PreparaTela();
    // Set last because FormCreate resets this flag to false.
    cad->SetAbertoPelaPesquisa(true);
}

void TfvdFormConfirmarCancelarCad2002::DevolveCodigoAPesquisa(QObject* sender, QWidget* form) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(form);
    // PreparaTela clears the code, so an empty one here means no code was set since and the lookup
    // is left untouched.
    if (!cad || cad->Codigo().isEmpty()) return;
    // The lookup that opened the form shows the new record.
    if (auto* w = qobject_cast<QWidget*>(sender)) {
        // Called by name, so any widget with an invokable PesquisaCodigo(QString) can be the
        // sender. If it has none, Qt only returns false and the focus still goes back to it.
        QMetaObject::invokeMethod(w, "PesquisaCodigo", Q_ARG(QString, cad->Codigo()));
        w->setFocus(Qt::OtherFocusReason);
    }
}
