/*
 * Alters the weight, daily gain and feed of one week in emrTabelaCrescimento. PreencheCampos shows
 * the week and the age as plain text and keeps them in m_semana and m_dias; the weight check and
 * the save both read those members, so it has to run before them. ValidaCamposObrigatorios tests
 * the weight for that week, and GravaDados gathers everything in a TSemanaCrescimento for
 * GravaSemanaCrescimento.
 */
#include "events/sows/TfmrCadTabelaCrescimentoIAE.h"

#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "events/sows/TabelaCrescimento.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"

namespace {
// Keeps a blank field apart from a typed zero: blank text gives nullopt, while "0" gives 0.
// GetValor alone returns a double and cannot carry that difference.
std::optional<double> numero(TvdMoney* m) {
    if (m->text().trimmed().isEmpty()) return std::nullopt;
    return m->GetValor();
}
}  // namespace

TfmrCadTabelaCrescimentoIAE::TfmrCadTabelaCrescimentoIAE(QWidget* parent) : TfmrFormConfirmarCancelarCad(parent) {
    setObjectName(QStringLiteral("fmrCadTabelaCrescimentoIAE"));
    setWindowTitle(QStringLiteral("Tabela de Crescimento"));
    resize(330, 240);
    // Labels start at 20 and are 130 wide, so they end at 150, 5 pixels before the fields at 155.
    auto rotulo = [this](const QString& texto, int y, bool obrigatorio) {
        auto* s = new TvdStaticText(texto, vdPanel1);
        s->setGeometry(20, y, 130, 21);
        s->SetvdRequiredField(obrigatorio);
        return s;
    };
    rotulo(QStringLiteral("Semana"), 40, false);
    stSemana = new TvdStaticText(vdPanel1);
    stSemana->setObjectName(QStringLiteral("stSemana"));
    stSemana->setGeometry(155, 40, 60, 21);
    rotulo(QStringLiteral("Idade"), 66, false);
    stIdade = new TvdStaticText(vdPanel1);
    stIdade->setObjectName(QStringLiteral("stIdade"));
    stIdade->setGeometry(155, 66, 60, 21);
    auto* lbDias = new TvdStaticText(QStringLiteral("dias"), vdPanel1);
    lbDias->setGeometry(220, 66, 40, 21);

    auto* stPeso = rotulo(QStringLiteral("&Peso"), 92, true);
    moPeso = CriaNumero(vdPanel1, "moPeso", 2, 90);
    moPeso->SetvdSufix(QStringLiteral("kg"));
    moPeso->move(155, 92);
    stPeso->SetFocusControl(moPeso);
    auto* stGPD = rotulo(QStringLiteral("&GPD"), 118, true);
    moGPD = CriaNumero(vdPanel1, "moGPD", 3, 90);
    // Gain and feed are capped at 10 kg in the field itself; the weight gets no cap here.
    moGPD->SetvdMaxValue(10);
    moGPD->SetvdSufix(QStringLiteral("kg"));
    moGPD->move(155, 118);
    stGPD->SetFocusControl(moGPD);
    auto* stConsumo = rotulo(QStringLiteral("Consumo de &ração"), 144, true);
    moConsumo = CriaNumero(vdPanel1, "moConsumo", 3, 90);
    moConsumo->SetvdMaxValue(10);
    moConsumo->SetvdSufix(QStringLiteral("kg"));
    moConsumo->move(155, 144);
    stConsumo->SetFocusControl(moConsumo);
}

void TfmrCadTabelaCrescimentoIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrTabelaCrescimento"));
    SetCampoChave(QStringLiteral("cdTabelaCrescimento"));
    // The key has no control on this screen, as week and age are only labels.
    ControleChave = nullptr;
}

void TfmrCadTabelaCrescimentoIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    auto campo = [this](const char* nome) { return dsDadosCad->FieldByName(QString::fromLatin1(nome)); };
    // Held as numbers because the check and the save need them; the labels are for display only.
    m_semana = int(campo("Semana").AsInteger());
    m_dias = int(campo("Dias").AsInteger());
    stSemana->setText(QString::number(m_semana));
    stIdade->setText(QString::number(m_dias));
    auto carrega = [&](TvdMoney* m, const char* nome) {
        const TvdField f = campo(nome);
        // A NULL column empties the field, so that numero() hands back nullopt on saving and an
        // untouched blank does not turn into 0.
        if (f.IsNull()) m->Clear();
        else m->SetValor(f.AsFloat());
    };
    carrega(moPeso, "Peso");
    carrega(moGPD, "GPD");
    carrega(moConsumo, "Consumo");
}

void TfmrCadTabelaCrescimentoIAE::ValidaCamposObrigatorios() {
    // The weight order is this form's only check: the blank values are written as NULL.
    const QString erro = ValidaPesoSemana(*Ciclo.Conexao(), vdAplicacao.GetEmpresa(), m_semana, moPeso->GetValor());
    if (erro.isEmpty()) return;
    ::MensagemErro(erro);
    // The message is already on screen; the exception only stops the confirmation, with the cursor
    // left on the weight.
    FocaControle(moPeso);
    throw EAbortSilencioso();
}

void TfmrCadTabelaCrescimentoIAE::GravaDados() {
    TfmrFormConfirmarCancelarCad::GravaDados();
    TSemanaCrescimento s;
    s.cdEmpresa = vdAplicacao.GetEmpresa();
    s.semana = m_semana;
    s.dias = m_dias;
    s.peso = numero(moPeso);
    s.gpd = numero(moGPD);
    s.consumo = numero(moConsumo);
    GravaSemanaCrescimento(*Ciclo.Conexao(), s);
}
