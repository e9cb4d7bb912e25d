/*
 * Collects a new farm's name, production system and phases, and writes the farm in one transaction
 * on confirmation. Choosing a system resets the phase boxes and their pictures; the user may then
 * change the enabled ones, except for phases the system requires. Confirming gathers the controls
 * into one record, has it checked and hands it to the creation routine, which reports its steps to
 * the progress window. Phases are handled by index throughout, so the name lists, the control
 * members and the arrays must keep the same order.
 */
#include "maintenance/TfmrCadGranjaIAE.h"

#include "core/app/vdAplicacao.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/vdComum.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QProgressBar>

namespace {
// Middle part of the picture names, in phase order: mostraFiguras uses the same index here as for
// the boxes.
const char* const kSiglas[] = {"REP", "PRE", "CRE", "REC", "TER"};
}

TfmrCadGranjaIAE::TfmrCadGranjaIAE(QWidget* dono) : TfvdFormConfirmarCancelarBase2002(dono) {
    setObjectName(QStringLiteral("fmrCadGranjaIAE"));
    setWindowTitle(Traduz(QStringLiteral("Criando uma nova granja")));
    resize(560, 370);
    QWidget* p = vdPanel1;
    const int topo = AlturaFaixa + 10;

    raSPS = new TvdRadioGroup(p);
    raSPS->setObjectName(QStringLiteral("raSPS"));
    raSPS->SetCaption(QStringLiteral(" Qual é o sistema de produção da sua granja? "));
    // The position in this list is the system number given to the phase rules and stored by Dados,
    // so Crechário is 3. FormShow replaces the list and must keep the same order.
    raSPS->SetItems({QStringLiteral("&UPL"), QStringLiteral("UPL - &Desmame Segregado"), QStringLiteral("&Ciclo Completo"),
                     QStringLiteral("Crec&hário"), QStringLiteral("&Terminação")});
    raSPS->SetColumns(2);
    raSPS->setGeometry(10, topo, 536, 84);
    raSPS->OnClick = [this] { raSPSClick(); };

    auto* grupo = new TGroupBox(QStringLiteral(" Quais são as fases/instalações de manejo existentes na sua granja? "), p);
    grupo->setObjectName(QStringLiteral("gbFases"));
    grupo->setGeometry(10, topo + 94, 536, 110);
    const char* nomes[] = {"Reproducao", "PreCreche", "Creche", "Recria", "Terminacao"};
    const char* titulos[] = {"Reprodução", "Pré-Creche", "Creche", "Recria", "Terminação"};
    std::array<TvdBitBtn*, TotalFasesNovaGranja> imgs{};
    std::array<TvdCheckBox*, TotalFasesNovaGranja> cks{};
    for (int i = 0; i < TotalFasesNovaGranja; ++i) {
        auto* b = new TvdBitBtn(grupo);
        b->setObjectName(QStringLiteral("img") + QLatin1String(nomes[i]));
        b->setToolTip(QString::fromUtf8(titulos[i]));
        // Each phase is a column 104 wide, with picture, label and box centred on the same x: 32 +
        // 28, 10 + 50 and 51 + 9 all give 60, and for i = 2 they give 268.
        b->setGeometry(32 + i * 104, 20, 56, 40);
        // The index is captured by value, so each button keeps its own phase after the loop has
        // moved on.
        b->OnClick = [this, i] { faseClicada(i); };
        auto* rotulo = new TvdLabel(QString::fromUtf8(titulos[i]), grupo);
        rotulo->setObjectName(QStringLiteral("st") + QLatin1String(nomes[i]));
        rotulo->setAlignment(Qt::AlignCenter);
        rotulo->setGeometry(10 + i * 104, 62, 100, 16);
        auto* c = new TvdCheckBox(grupo);
        c->setObjectName(QStringLiteral("ck") + QLatin1String(nomes[i]));
        c->setGeometry(51 + i * 104, 82, 18, 18);
        imgs[i] = b;
        cks[i] = c;
    }
    // Copies the arrays into the named members in the order of nomes; caixas() and figuras() later
    // rebuild the arrays from these members.
    std::tie(imgReproducao, imgPreCreche, imgCreche, imgRecria, imgTerminacao) = std::tuple{imgs[0], imgs[1], imgs[2], imgs[3], imgs[4]};
    std::tie(ckReproducao, ckPreCreche, ckCreche, ckRecria, ckTerminacao) = std::tuple{cks[0], cks[1], cks[2], cks[3], cks[4]};
    // The phases the chosen system cannot do without are ticked again at once.
    const auto obrigatoria = [this](TvdCheckBox* c, int fase) {
        // The box and phase are captured by value because the outer parameters are gone when the
        // click comes. Should SetChecked raise the click again, the box is ticked by then and the
        // handler does nothing.
        c->OnClick = [this, c, fase] {
            if (!c->Checked() && FaseObrigatoriaSistema(raSPS->ItemIndex(), fase)) c->SetChecked(true);
        };
    };
    obrigatoria(ckReproducao, FaseReproducao);
    obrigatoria(ckCreche, FaseCreche);
    obrigatoria(ckTerminacao, FaseTerminacao);

    stGranja = new TvdLabel(QStringLiteral("&Nome da granja"), p);
    stGranja->setObjectName(QStringLiteral("stGranja"));
    stGranja->vdRequiredField = true;
    stGranja->setGeometry(12, topo + 217, 110, 18);
    edGranja = new TvdEdit(p);
    edGranja->setObjectName(QStringLiteral("edGranja"));
    edGranja->setToolTip(QStringLiteral("Informe o nome da granja"));
    edGranja->setMaxLength(60);
    edGranja->setGeometry(126, topo + 214, 320, 22);
    stGranja->SetFocusControl(edGranja);
    btConfirmar->setDefault(true);
}

void TfmrCadGranjaIAE::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    mostraFiguras();
    // Zero means no code has been obtained yet; btConfirmarClick tests for it before the release
    // update and before asking for a code.
    m_codigo = 0;
}

void TfmrCadGranjaIAE::FormShow() {
    TfvdFormConfirmarCancelarBase2002::FormShow();
    const QStringList itens = {QStringLiteral("&UPL"), QStringLiteral("UPL - &Desmame Segregado"), QStringLiteral("&Ciclo Completo"),
                               QStringLiteral("Crec&hário"), QStringLiteral("&Terminação")};
    QStringList traduzidos;
    // The last item is looked up with a key of its own, the others by their text alone.
    for (int i = 0; i < itens.size(); ++i)
        traduzidos << (i == 4 ? Traduz(itens[i], QStringLiteral("TERMINAÇÃO1")) : Traduz(itens[i]));
    // The selection is read before the items are replaced and set again afterwards, so a system
    // already chosen stays chosen.
    const int indice = raSPS->ItemIndex();
    raSPS->SetItems(traduzidos);
    raSPS->SetItemIndex(indice);
    edGranja->setFocus();
}

// The position in this array is the phase number used by Dados, raSPSClick and faseClicada, so
// reordering it would store ticks under the wrong phase.
std::array<TvdCheckBox*, TotalFasesNovaGranja> TfmrCadGranjaIAE::caixas() const {
    return {ckReproducao, ckPreCreche, ckCreche, ckRecria, ckTerminacao};
}

std::array<TvdBitBtn*, TotalFasesNovaGranja> TfmrCadGranjaIAE::figuras() const {
    return {imgReproducao, imgPreCreche, imgCreche, imgRecria, imgTerminacao};
}

void TfmrCadGranjaIAE::mostraFiguras() {
    const auto cks = caixas();
    const auto imgs = figuras();
    for (int i = 0; i < TotalFasesNovaGranja; ++i) {
        // The box's enabled state picks the picture: for index 1 it is FASE_PRE_PEQ when enabled
        // and FASE_PRE_DESAB when not.
        const QString nome = QStringLiteral("FASE_%1_%2").arg(QLatin1String(kSiglas[i]),
                                                              cks[i]->isEnabled() ? QStringLiteral("PEQ") : QStringLiteral("DESAB"));
        imgs[i]->SetvdBitmapUp(ImagemRecurso(nome));
        imgs[i]->SetvdBitmapOver(ImagemRecurso(nome));
        imgs[i]->SetvdBitmapDown(ImagemRecurso(nome));
        // Keeps the resource name on the button, so the picture shown can be told without
        // comparing images.
        imgs[i]->setProperty("imagem", nome);
    }
}

// Clicking a picture toggles its box. The required phases are tested before the toggle, so here
// such a box does not pass through an unticked state.
void TfmrCadGranjaIAE::faseClicada(int fase) {
    TvdCheckBox* c = caixas()[fase];
    if (!c->isEnabled()) return;
    // a phase the system cannot do without stays ticked, as its box's own click keeps it
    if (c->Checked() && FaseObrigatoriaSistema(raSPS->ItemIndex(), fase)) return;
    c->SetChecked(!c->Checked());
}

void TfmrCadGranjaIAE::raSPSClick() {
    const auto estados = EstadoFasesSistema(raSPS->ItemIndex());
    const auto cks = caixas();
    const auto imgs = figuras();
    for (int i = 0; i < TotalFasesNovaGranja; ++i) {
        // Enabled first so that the tick is written on an enabled box, whatever the previous
        // system left; the final state comes after it. Ticks the user had made are overwritten.
        cks[i]->setEnabled(true);
        cks[i]->SetChecked(estados[i].marcada);
        cks[i]->setEnabled(estados[i].habilitada);
        imgs[i]->setEnabled(estados[i].habilitada);
    }
    // Must follow the loop, since the pictures are chosen from the boxes' new enabled state.
    mostraFiguras();
}

TNovaGranja TfmrCadGranjaIAE::Dados() const {
    TNovaGranja g;
    g.nome = edGranja->text().trimmed();
    g.sistema = raSPS->ItemIndex();
    const auto cks = caixas();
    // Disabled boxes are read too, so a phase that is ticked and locked counts as present.
    for (int i = 0; i < TotalFasesNovaGranja; ++i) g.fases[i] = cks[i]->Checked();
    return g;
}

// This member hides the free function of the same name, hence the leading :: in the call. It uses
// m_codigo, which must be set before.
void TfmrCadGranjaIAE::CriaGranja(TvdConnection& conexao, const TNovaGranja& granja) {
    TProgressoDados progresso;
    progresso.avanca = [this] {
        // With no progress window, steps are allowed without being counted, so the method can also
        // run without one.
        if (!m_progresso) return true;
        if (!m_progresso->Continua()) return false;
        m_progresso->SetPosicao(++m_passo);
        return true;
    };
    ::CriaGranja(conexao, granja, m_codigo, progresso);
}

void TfmrCadGranjaIAE::btConfirmarClick() {
    setResult(QDialog::Rejected);
    TvdConnection* conexao = vdAplicacao.GetADOConnection();
    if (!conexao) return;
    // The release update once, before the first attempt: the new farm's rows need its tables.
    if (m_codigo == 0) {
        // A failed update is only logged and the attempt goes on. The code is still 0 after an
        // attempt refused by the checks below, so the next one runs the update again.
        try {
            AtualizaBancoRelease(*conexao, TConfigAtualizacaoBanco{});
        } catch (const std::exception& e) {
            GravaLogSQL(QStringLiteral("CriaGranja: ") + MensagemDaExcecao(e));
        }
    }
    const TNovaGranja granja = Dados();
    TRecusaNovaGranja recusa;
    try {
        recusa = ConfereNovaGranja(*conexao, granja);
    } catch (const std::exception& e) {
        // An exception during the checks becomes a refusal on the name field, so both cases are
        // shown by the same lines below.
        recusa = {MensagemDaExcecao(e), QStringLiteral("edGranja")};
    }
    if (recusa.Recusada()) {
        MensagemErro(recusa.mensagem);
        // The refusal names its control by object name, so the names set in the constructor must
        // match those the checks use.
        if (QWidget* w = findChild<QWidget*>(recusa.campo)) w->setFocus();
        return;
    }
    bool criada = false, cancelada = false;
    m_progresso = new TfvdFormPercentual2002(this);
    m_progresso->setWindowTitle(Traduz(QStringLiteral("Criando uma nova granja")));
    m_progresso->stTitulo->setText(Traduz(QStringLiteral("Criando uma nova granja")));
    // TotalPassos is virtual like CriaGranja, so a derived class that writes other steps can size
    // the gauge to match.
    m_progresso->SetMaximo(TotalPassos());
    m_passo = 1;
    m_progresso->SetPosicao(m_passo);
    m_progresso->show();
    {
        TCursorEspera espera;
        try {
            // Obtained before the transaction opens and kept in the member, so an attempt that
            // fails or is cancelled later reuses the same code.
            if (m_codigo == 0) m_codigo = CodigoNovaGranja(*conexao);
            TEscopoTransacao transacao(*conexao, QStringLiteral("CriaGranja"));
            CriaGranja(*conexao, granja);
            transacao.Commit();
            criada = true;
        } catch (const EAbortSilencioso&) {
            // Caught ahead of the general handler, so a stop asked by the user is not logged or
            // reported as a failure.
            cancelada = true;
        } catch (const std::exception& e) {
            // The exception's text goes to the log only; the user reads a general message.
            GravaLogSQL(QStringLiteral("CriaGranja: ") + MensagemDaExcecao(e));
            MensagemErro(Traduz(QStringLiteral("Falha na inclusão da granja. Tente novamente. \rSe o problema persistir, "
                                               "entre em contato com o suporte")));
        }
    }
    if (cancelada)
        MensagemAtencao(Traduz(QStringLiteral("Operação cancelada. \rA criação da granja \"%p\" não foi concluída!")), {granja.nome});
    m_progresso->close();
    m_progresso->deleteLater();
    m_progresso = nullptr;
    // After a failure or a cancel the dialog stays open with its entries, ready for another
    // attempt.
    if (!criada) return;
    // Reached only after the Commit, so the session is not pointed at a farm that was not written.
    DefineGranjaAtualNova(granja, m_codigo);
    setProperty("cdEmpresa", m_codigo);
    setProperty("nmEmpresa", granja.nome);
    // Replaces the Rejected set at the start; the properties are set before it, so they are there
    // when the caller regains control.
    done(QDialog::Accepted);
}
