/*
 * Edits one appointment: a text plus a schedule handled by the embedded TControlesAgendamento.
 * Loading turns the row's date, day of month and day of week into a TAgendamento for that control;
 * validation and saving ask the control for one back. The warning box can appear or vanish while
 * the user types, so the methods that affect it finish with AjustaAltura to resize the window.
 */
#include "registrations/TfmrCadCompromissoIAE.h"

#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "registrations/ControlesAgendamento.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdStaticText.h"

#include <QVariant>

TfmrCadCompromissoIAE::TfmrCadCompromissoIAE(QWidget* parent) : TfmrFormConfirmarCancelarCad(parent) {
    setObjectName(QStringLiteral("fmrCadCompromissoIAE"));
    setWindowTitle(QStringLiteral("Compromissos Gerais"));
    resize(380, 330);
    stCompromisso = new TvdStaticText(QStringLiteral("&Compromisso"), vdPanel1);
    stCompromisso->setObjectName(QStringLiteral("stCompromisso"));
    stCompromisso->SetvdRequiredField(true);
    stCompromisso->setGeometry(20, 40, 100, 21);
    edCompromisso = new TvdEdit(vdPanel1);
    edCompromisso->setObjectName(QStringLiteral("edCompromisso"));
    edCompromisso->setMaxLength(125);
    edCompromisso->setGeometry(20, 62, 330, 21);
    stCompromisso->SetFocusControl(edCompromisso);
    Agenda = new TControlesAgendamento(vdPanel1, true);
    Agenda->gbAgendar->move(20, 92);
    Agenda->gbAtencao->move(20, 210);
    Agenda->cbDiaDaSemana->setCurrentIndex(1);  // "Segunda"
    // Leaving the day field may change the warning box, so the control's own check runs first and
    // the height follows its result.
    Agenda->moDiaDoMes->OnExit = [this](QObject*) {
        Agenda->moDiaDoMesExit();
        AjustaAltura();
    };
}

void TfmrCadCompromissoIAE::FormCreate() {
    TfmrFormConfirmarCancelarCad::FormCreate();
    m_alturaOriginal = height();
}

void TfmrCadCompromissoIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrAgenda"));
    SetCampoChave(QStringLiteral("cdAgenda"));
    ControleChave = nullptr;
}

// Works from the stored full height and not from the current one, so repeated calls do not shrink
// the form further: with a full height of 330 and a box of 80, hiding it gives 250 each time. The
// height is taken here if FormCreate has not stored it yet.
void TfmrCadCompromissoIAE::AjustaAltura() {
    if (!m_alturaOriginal) m_alturaOriginal = height();
    const bool aviso = !Agenda->gbAtencao->isHidden();
    resize(width(), aviso ? m_alturaOriginal : m_alturaOriginal - Agenda->gbAtencao->height());
}

void TfmrCadCompromissoIAE::PreparaTela() {
    // Hidden before the base class prepares the form, so it opens at the short height until a
    // loaded schedule calls for the warning.
    Agenda->gbAtencao->hide();
    AjustaAltura();
    TfmrFormConfirmarCancelarCad::PreparaTela();
}

void TfmrCadCompromissoIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    auto campo = [this](const char* nome) { return dsDadosCad->FieldByName(QString::fromLatin1(nome)); };
    edCompromisso->setText(campo("Compromisso").AsString().trimmed());
    // Keeps a null column apart from a stored 0, which AsInteger alone could not do.
    auto inteiro = [&](const char* nome) -> std::optional<int> {
        const TvdField f = campo(nome);
        return f.IsNull() ? std::nullopt : std::optional<int>(int(f.AsInteger()));
    };
    const TvdField data = campo("dtAgenda");
    // A null date is passed as an invalid QDate; the three values together decide which kind of
    // schedule is shown.
    Agenda->Mostra(AgendamentoDaLinha(data.IsNull() ? QDate() : data.AsDate(), inteiro("DiaDoMes"), inteiro("DiaDaSemana")));
    AjustaAltura();
}

void TfmrCadCompromissoIAE::LimpaCampos() {
    TfmrFormConfirmarCancelarCad::LimpaCampos();
    Agenda->gbAtencao->hide();
    AjustaAltura();
}

void TfmrCadCompromissoIAE::FormShow() {
    TfmrFormConfirmarCancelarCad::FormShow();
    // When deleting there is nothing to type, so the focus is left where the base class put it.
    if (Operacao() != QLatin1Char('E')) edCompromisso->setFocus(Qt::OtherFocusReason);
}

// Runs after the base class's checks. An empty text from ValidaAgendamento means the schedule is
// accepted; otherwise the message is shown, the control of the chosen schedule type gets the
// focus, and the silent exception stops the save.
void TfmrCadCompromissoIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCad::ValidaCamposObrigatorios();
    const TAgendamento a = Agenda->Agendamento();
    const QString erro = ValidaAgendamento(a);
    if (erro.isEmpty()) return;
    ::MensagemErro(erro);
    QWidget* foco = a.tipo == TTipoAgendamento::Data       ? static_cast<QWidget*>(Agenda->dtAgenda)
                    : a.tipo == TTipoAgendamento::DiaDoMes ? static_cast<QWidget*>(Agenda->moDiaDoMes)
                                                           : static_cast<QWidget*>(Agenda->cbDiaDaSemana);
    FocaControle(foco);
    throw EAbortSilencioso();
}

void TfmrCadCompromissoIAE::GravaDados() {
    TfmrFormConfirmarCancelarCad::GravaDados();
    // The schedule is read from the controls again here, so it is the one ValidaCamposObrigatorios
    // checked as long as nothing changes in between.
    GravaCompromisso(*Ciclo.Conexao(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(),
                     vdAplicacao.GetEmpresa(), edCompromisso->text(), Agenda->Agendamento());
}
