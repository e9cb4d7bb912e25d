/*
 * Builds the employee form and moves its data between the controls, the employee record and the
 * hours per production phase. The farm's settings in ContextoGranja decide which phases appear:
 * dispoeFases places them before the base's FormCreate, and PreparaTela may hide the whole box.
 * Six phase edits, reached through Fases(), share one index in the loops that lay out, load, check
 * and save them. Stored shares are turned into hours with the daily hours as their basis, so that
 * field has to be filled first. UltimoEncargo carries the charge from one save to the next cleared
 * form.
 */
#include "registrations/TfmrCadFuncionarioIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdTime.h"

namespace {
// Top of the first phase row inside the box and the distance between rows, in pixels. The box
// height in the constructor and in dispoeFases uses the same step.
constexpr int kTopoFases = 21, kPassoFases = 25;
const QString kZero = QStringLiteral("00:00");
}  // namespace

TfmrCadFuncionarioIAE::TfmrCadFuncionarioIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadGrid(parent) {
    setObjectName(QStringLiteral("fmrCadFuncionarioIAE"));
    setWindowTitle(QStringLiteral("Funcionário"));
    resize(480, 520);
    QWidget* p = vdPanel1;
    const int topo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;
    auto rotulo = [&](const char* nome, const char* texto, QWidget* controle, int x, int y, int largura) {
        auto* s = new TvdStaticText(QString::fromUtf8(texto), p);
        s->setObjectName(QString::fromLatin1(nome));
        s->SetFocusControl(controle);
        s->setGeometry(x, y, largura, 21);
        return s;
    };
    ednmFuncionario = new TvdEdit(p);
    ednmFuncionario->setObjectName(QStringLiteral("ednmFuncionario"));
    ednmFuncionario->setMaxLength(30);
    ednmFuncionario->setGeometry(150, topo, 300, 21);
    rotulo("stNome", "&Nome", ednmFuncionario, 10, topo, 138)->SetvdRequiredField(true);
    hrTrabalho = new TvdTime(p);
    hrTrabalho->setObjectName(QStringLiteral("hrTrabalho"));
    hrTrabalho->setGeometry(150, topo + 27, 60, 21);
    rotulo("stHoras", "&Horas de trabalho/dia", hrTrabalho, 10, topo + 27, 138);
    edvlSalario = new TvdMoney(p);
    edvlSalario->setObjectName(QStringLiteral("edvlSalario"));
    edvlSalario->SetvdDecimals(2);
    edvlSalario->setGeometry(150, topo + 54, 100, 21);
    rotulo("stSalario", "&Salário", edvlSalario, 10, topo + 54, 138);
    edpeEncargo = new TvdMoney(p);
    edpeEncargo->setObjectName(QStringLiteral("edpeEncargo"));
    edpeEncargo->SetvdDecimals(2);
    edpeEncargo->setGeometry(360, topo + 54, 90, 21);
    rotulo("stEncargo", "% de &Encargos", edpeEncargo, 262, topo + 54, 96);
    ckAtivo = new TvdCheckBox(QStringLiteral("Funcionário ati&vo"), p);
    ckAtivo->setObjectName(QStringLiteral("ckAtivo"));
    ckAtivo->SetChecked(true);
    ckAtivo->setGeometry(150, topo + 80, 200, 20);
    gbRateio = new TGroupBox(QStringLiteral(" Quantas horas por dia o funcionário trabalha em cada fase? "), p);
    gbRateio->setObjectName(QStringLiteral("gbRateio"));
    // Room for three rows, the most that six phases in two columns need: 3 * 25 + 26 = 101 pixels.
    // The form's initial height counts on this, and dispoeFases corrects both when fewer rows are
    // used.
    gbRateio->setGeometry(10, topo + 106, 440, 3 * kPassoFases + 26);
    const char* nomes[6] = {"raReproducao", "raMaternidade", "raPreCreche", "raCreche", "raRecria", "raTerminacao"};
    const char* textos[6] = {"&Reprodução", "&Maternidade", "&Pré-Creche", "&Creche", "Recr&ia", "&Terminação"};
    std::array<TvdTime*, 6> fases{};
    // The edits get no geometry here, as dispoeFases places them once it knows which phases the
    // farm has. The order of the names fixes the phase code, i + 1, on which loading and
    // validation depend.
    for (int i = 0; i < 6; ++i) {
        auto* t = new TvdTime(gbRateio);
        t->setObjectName(QString::fromLatin1(nomes[i]));
        t->setProperty("tag", i + 1);
        t->setText(kZero);
        // An edit left blank goes back to 00:00, so a phase without hours is held as zero and not
        // as empty text.
        t->OnExit = [t](QObject*) {
            if (t->text().trimmed().isEmpty()) t->setText(kZero);
        };
        auto* s = new TvdStaticText(QString::fromUtf8(textos[i]), gbRateio);
        s->SetFocusControl(t);
        m_rotulos[size_t(i)] = s;
        fases[size_t(i)] = t;
    }
    raReproducao = fases[0];
    raMaternidade = fases[1];
    raPreCreche = fases[2];
    raCreche = fases[3];
    raRecria = fases[4];
    raTerminacao = fases[5];
    hrTrabalho->setText(kZero);
    edvlSalario->SetValor(0);
    edpeEncargo->SetValor(0);
    // Codigo and Nome are the aliases in the query of AbreDadosCadastrados; rename them in both
    // places.
    gridDados->AddColumn(QStringLiteral("Codigo"), QStringLiteral("Código"), 45);
    gridDados->AddColumn(QStringLiteral("Nome"), QStringLiteral("Nome"), 300);
    lbTitulo->setText(QStringLiteral("Funcionários já cadastrados"));
    PrimeiroControle = ednmFuncionario;
}

std::array<TvdTime*, 6> TfmrCadFuncionarioIAE::Fases() const {
    return {raReproducao, raMaternidade, raPreCreche, raCreche, raRecria, raTerminacao};
}

// Shows the phases the farm has and packs them without gaps. With all but Pré-Creche there are
// five, so linhas = (5 + 1) / 2 = 3: Reprodução, Maternidade and Creche go left, Recria and
// Terminação take the first two rows on the right.
void TfmrCadFuncionarioIAE::dispoeFases() {
    const TGlobaisGranja& g = ContextoGranja;
    const auto s = [](const QString& f) { return f == QLatin1String("S"); };
    // Reprodução and Maternidade hang on the same flag, so they appear or vanish together. The
    // order must be that of Fases() and m_rotulos.
    const std::array<bool, 6> visivel{s(g.flReproducao), s(g.flReproducao), s(g.flPreCreche),
                                      s(g.flCreche),     s(g.flRecria),     s(g.flTerminacao)};
    // Two columns, the left one filled first.
    int quantas = 0;
    for (bool v : visivel) quantas += v ? 1 : 0;
    const int linhas = (quantas + 1) / 2;
    int n = 0;
    const auto fases = Fases();
    for (size_t i = 0; i < 6; ++i) {
        fases[i]->setVisible(visivel[i]);
        m_rotulos[i]->setVisible(visivel[i]);
        if (!visivel[i]) continue;
        const int coluna = n < linhas ? 0 : 1, linha = n < linhas ? n : n - linhas;
        m_rotulos[i]->setGeometry(10 + coluna * 215, kTopoFases + linha * kPassoFases, 90, 21);
        fases[i]->setGeometry(102 + coluna * 215, kTopoFases + linha * kPassoFases, 60, 21);
        ++n;
    }
    // The form changes by the difference in box height, so a second call does not shrink it again.
    // Two rows give 2 * 25 + 26 = 76, which takes 25 pixels off the initial layout.
    const int antes = gbRateio->height();
    gbRateio->resize(gbRateio->width(), linhas * kPassoFases + 26);
    resize(width(), height() + gbRateio->height() - antes);
}

void TfmrCadFuncionarioIAE::FormCreate() {
    dispoeFases();
    TfmrFormConfirmarCancelarCadGrid::FormCreate();
}

void TfmrCadFuncionarioIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrFuncionario"));
    SetCampoChave(QStringLiteral("cdFuncionario"));
    CampoNome = QStringLiteral("nmFuncionario");
    ControleNome = ednmFuncionario;
    ControleChave = nullptr;
}

void TfmrCadFuncionarioIAE::PreparaTela() {
    TfmrFormConfirmarCancelarCadGrid::PreparaTela();
    // The isHidden test keeps a repeated call from taking the box height off the form twice.
    // Hiding the box does not mark the edits in it as hidden, so their hours are still loaded and
    // saved.
    if (ContextoGranja.flSPS == QLatin1String("I") && !gbRateio->isHidden()) {
        gbRateio->hide();
        resize(width(), height() - gbRateio->height());
    }
    // A new employee starts with charges of 24.5 %, or 0 when the application is multilingual.
    // This comes after the base's step, so the base cannot overwrite it.
    if (Operacao() == QLatin1Char('I')) edpeEncargo->SetValor(vdAplicacao.GetMultiLanguage() ? 0 : 24.5);
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity = IntegridadeFuncionario();
}

void TfmrCadFuncionarioIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    ednmFuncionario->setText(dsDadosCad->FieldByName(QStringLiteral("nmFuncionario")).AsString().trimmed());
    edvlSalario->SetValor(dsDadosCad->FieldByName(QStringLiteral("vlSalario")).AsString().toDouble());
    edpeEncargo->SetValor(dsDadosCad->FieldByName(QStringLiteral("peEncargo")).AsString().toDouble());
    // Read as a raw value because the time part of a date-time is needed. RecNo counts from 1 and
    // Valor's rows from 0, hence the - 1.
    const QVariant hora = dsDadosCad->Valor(dsDadosCad->RecNo() - 1, dsDadosCad->IndiceCampo(QStringLiteral("hrTrabalhoDia")));
    hrTrabalho->setText(hora.isNull() ? kZero : hora.toDateTime().time().toString(QStringLiteral("HH:mm")));
    ckAtivo->SetChecked(dsDadosCad->FieldByName(QStringLiteral("flAtivo")).AsString().trimmed() == QLatin1String("S"));
    const QString cd = dsDadosCad->FieldByName(QStringLiteral("cdFuncionario")).AsString().trimmed();
    if (cd.isEmpty() || !Ciclo.Conexao()) return;
    const auto fases = Fases();
    // Needs hrTrabalho already filled, since HorasDoRateio works the hours out from it. Phase
    // codes outside 1 to 6 are skipped to stay within the array, and phases without a stored share
    // keep their present text.
    for (const auto& [fase, rateio] : LeRateioFuncionario(*Ciclo.Conexao(), cd)) {
        // isHidden tells whether the edit itself was hidden; isVisible would also be false while
        // the form is not yet on screen.
        if (fase < 1 || fase > 6 || fases[size_t(fase - 1)]->isHidden()) continue;
        fases[size_t(fase - 1)]->setText(HorasDoRateio(hrTrabalho->text(), rateio));
    }
}

void TfmrCadFuncionarioIAE::ValidaCamposObrigatorios() {
    if (Ciclo.ExisteValorTextoEmpresa(QStringLiteral("nmFuncionario"), ednmFuncionario->text().trimmed())) {
        ::MensagemErro(msg_eJaCadastrado, {Traduz(QStringLiteral("Funcionário"))});
        FocaControle(ednmFuncionario);
        throw EAbortSilencioso();
    }
    TfmrFormConfirmarCancelarCadGrid::ValidaCamposObrigatorios();
    // With the phase box hidden by PreparaTela the user could not correct the hours, so they are
    // not checked.
    if (ContextoGranja.flSPS == QLatin1String("I")) return;
    THorasFases horas;
    const auto fases = Fases();
    for (size_t i = 0; i < 6; ++i) horas[i] = fases[i]->text();
    const TRecusaRateio recusa = ValidaRateio(hrTrabalho->text(), horas);
    if (!recusa.Recusado()) return;
    ::MensagemErro(recusa.mensagem);
    // Focus goes to Reprodução when the refusal asks for it, otherwise to the first phase shown.
    // On a farm that starts at Pré-Creche that is raPreCreche.
    QWidget* foco = raReproducao;
    if (!recusa.focaReproducao)
        for (TvdTime* t : fases)
            if (!t->isHidden()) {
                foco = t;
                break;
            }
    FocaControle(foco);
    throw EAbortSilencioso();
}

void TfmrCadFuncionarioIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadGrid::GravaDados();
    TFuncionario f;
    f.cdEmpresa = vdAplicacao.GetEmpresa();
    f.nome = ednmFuncionario->text();
    f.salario = edvlSalario->text().trimmed().isEmpty() ? QString() : QString::number(edvlSalario->GetValor(), 'f', 2);
    f.encargo = edpeEncargo->text().trimmed().isEmpty() ? QString() : QString::number(edpeEncargo->GetValor(), 'f', 2);
    f.horasDia = hrTrabalho->text();
    f.ativo = ckAtivo->Checked();
    const auto fases = Fases();
    for (size_t i = 0; i < 6; ++i) f.fases[i] = fases[i]->text();
    // Kept for LimpaCampos: after saving an employee with 18 %, the cleared form proposes 18
    // again. An empty charge counts as 0.
    UltimoEncargo = f.encargo.trimmed().isEmpty() ? 0 : edpeEncargo->GetValor();
    GravaFuncionario(*Ciclo.Conexao(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(), f);
}

void TfmrCadFuncionarioIAE::ExcluiDados() {
    // His phase shares go with him.
    ExcluiRateioFuncionario(*Ciclo.Conexao(), PegaValorChave());
    // The employee's row is left to the base and comes last, so no share is left referring to an
    // employee already gone.
    TfmrFormConfirmarCancelarCadGrid::ExcluiDados();
}

void TfmrCadFuncionarioIAE::LimpaCampos() {
    TfmrFormConfirmarCancelarCadGrid::LimpaCampos();
    ednmFuncionario->clear();
    edvlSalario->SetValor(0);
    // Pay and hours restart at zero, but the charge repeats the last one saved, or 0 if nothing
    // has been saved since the form was created.
    edpeEncargo->SetValor(UltimoEncargo);
    ckAtivo->SetChecked(true);
    hrTrabalho->setText(kZero);
    for (TvdTime* t : Fases()) t->setText(kZero);
}

void TfmrCadFuncionarioIAE::AbreDadosCadastrados() {
    qyDados.Close();
    qyDados.SQL() = QStringList{QStringLiteral("SELECT cdFuncionario AS Codigo, nmFuncionario AS Nome"),
                                QStringLiteral("FROM emrFuncionario"),
                                QStringLiteral("WHERE cdEmpresa = ") + ListaSQL::Codigo(vdAplicacao.GetEmpresa()),
                                QStringLiteral("ORDER BY nmFuncionario")};
    qyDados.Open();
}
