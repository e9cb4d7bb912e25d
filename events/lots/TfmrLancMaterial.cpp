/*
 * Records the use of a material in a herd phase, with its lot, date, quantity and financial
 * account. PreparaTela sets up the lookups for the current phase and hides the lot row where the
 * user has no lot to choose; PreencheCampos loads a stored entry, and GravaDados gathers the
 * controls into one structure and passes it to GravaLancamentoMaterial. The account is never
 * typed: it travels in a hidden lookup, filled from the chosen material or from the stored row.
 * Phases 7 and 9 also keep a hidden lot, which saving still reads.
 */
#include "events/lots/TfmrLancMaterial.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "events/lots/LancamentoMaterial.h"
#include "events/lots/TfmrLancVacina.h"
#include "events/lots/ValidaMovimentacao.h"
#include "registrations/TfmrCadMaterialIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"
#include "core/util/FormHelpers.h"
#include "ui/main/AcessoFormularios.h"

namespace {
constexpr int kRotulo = 20, kCampo = 150, kLinha = 27, kEncolhe = 25;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 18;

TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int y) {
    return CriaRotulo(p, nome, texto, campo, kRotulo, y, 125, kCampo);
}
}  // namespace

// Rows go down in steps of kLinha from kTopo: material at +0, lot at +27, date at +54 and quantity
// at +81. encolhe() relies on this order, since it moves up whatever lies below the lot label.
TfmrLancMaterial::TfmrLancMaterial(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrLancMaterial"));
    setWindowTitle(QStringLiteral("Material"));
    QWidget* p = vdPanel1;
    int y = kTopo;
    seMaterial = CriaControle<TvdSearch>(p, "seMaterial", 230);
    stMaterial = rotulo(p, "stMaterial", QStringLiteral("&Material"), seMaterial, y);
    stMaterial->SetvdRequiredField(true);
    seMaterial->vdAfterLookup = [this](QObject*) { seMaterialvdAfterLookup(); };
    seMaterial->vdOnClear = [this](QObject*) { seMaterialvdAfterLookup(); };
    seMaterial->EventosCadastro.vdOnAfterCreateForm = [this](QObject*, QWidget* f) { seMaterialvdOnAfterCreateForm(f); };
    seMaterial->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    seLote = CriaControle<TvdSearch>(p, "seLote", 230);
    stLote = rotulo(p, "stLote", QStringLiteral("&Lote"), seLote, y += kLinha);
    daLancamento = CriaControle<TvdDate>(p, "daLancamento", 100);
    stLancamento = rotulo(p, "stLancamento", QStringLiteral("&Data do lançamento"), daLancamento, y += kLinha);
    stLancamento->vdGenero = geFeminino;
    stLancamento->SetvdRequiredField(true);
    daLancamento->OnExit = [this](QObject*) { daLancamentoExit(); };
    qtMaterial = CriaNumero(p, "qtMaterial", 0, 100);
    qtMaterial->SetvdSufix(QStringLiteral("unidades"));
    stQuantidade = rotulo(p, "stQuantidade", QStringLiteral("&Quantidade"), qtMaterial, y += kLinha);
    stQuantidade->vdGenero = geFeminino;
    stQuantidade->SetvdRequiredField(true);
    // carries the material's account into the row; the user never picks it here
    seNomeConta = CriaControle<TvdSearch>(p, "seNomeConta", 230);
    // Uses y + kLinha without advancing y, so the hidden account row does not count as a row of
    // the layout; the height set below still starts from the quantity row.
    stConta = rotulo(p, "stConta", QStringLiteral("&Conta financeira"), seNomeConta, y + kLinha);
    stConta->hide();
    seNomeConta->hide();
    resize(470, y + kLinha + 70);
    PrimeiroControle = seMaterial;
}

void TfmrLancMaterial::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrLancamentoMaterial"));
    SetCampoChave(QStringLiteral("cdLancamentoMaterial"));
    // No control shows the key, so GravaDados takes it from Codigo() on insertion and from
    // PegaValorChave() otherwise.
    ControleChave = nullptr;
}

// The same field name filters the material lookup and picks the box ticked in the material
// registration, so both follow one mapping of the phase.
QString TfmrLancMaterial::RetornaCampoFaseMaterial() const { return CampoFaseMaterial(cdFase); }

// True for phases above 2 except 7 and 9: phase 5 gives true, phases 2 and 7 give false. These are
// the phases in which PreparaTela does not call encolhe().
bool TfmrLancMaterial::LoteVisivel() const { return cdFase > 2 && cdFase != 7 && cdFase != 9; }

// On insertion the lookup offers the phase's lots in the accepted situations. In other operations
// it is given only the record's own lot, without a situation list, and is disabled so the entry
// cannot move to another lot.
void TfmrLancMaterial::ConfiguraLotesMaterial() {
    const bool hospital = ContextoGranja.flHospital == QLatin1String("V") || cdFase == 9;
    const QString fase = QString::number(cdFase);
    if (Operacao() == QLatin1Char('I')) {
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, fase, TfmrLancVacina::SituacoesLote(cdFase), {}, hospital, 3);
        seLote->setEnabled(true);
    } else {
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, LoteDoRegistro(), fase, {}, {}, hospital, 3);
        seLote->setEnabled(false);
    }
}

// Hides the lot row and closes the gap it leaves. Nothing here shows the row again.
void TfmrLancMaterial::encolhe() {
    stLote->hide();
    seLote->hide();
    // PreparaTela may run more than once on the same form; without this flag each run would move
    // the lower rows up and shorten the window again.
    if (m_encolhido) return;
    m_encolhido = true;
    // The margin of 5 pixels keeps controls of the lot row itself, which may sit slightly off the
    // label's top, from being taken as lower rows.
    for (QWidget* w : vdPanel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->y() > stLote->y() + 5) w->move(w->x(), w->y() - kEncolhe);
    resize(width(), height() - kEncolhe);
}

void TfmrLancMaterial::PreparaTela() {
    GaranteCriacao();
    TvdConnection* conexao = Ciclo.Conexao();
    for (TvdSearch* s : {seMaterial, seLote, seNomeConta}) s->SetvdConnection(conexao);
    const bool inclusao = Operacao() == QLatin1Char('I');
    qtMaterial->SetvdSufix(Traduz(QStringLiteral("unidades")));
    if (cdFase > 2) {
        TPresetPesquisa lote;
        ConfiguraPesquisaLote(lote);
        AplicaPresetPesquisa(seLote, lote);
        // Set after the preset is applied, so that the key name qualified with the table alias is
        // the one that stays.
        seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
        ConfiguraLotesMaterial();
    } else {
        encolhe();
    }
    TConfigPesquisa& conta = seNomeConta->Config;
    conta.vdTableName = QStringLiteral("evdConta");
    conta.vdPrimaryKeyName = QStringLiteral("cdConta");
    conta.vdSearchFields = conta.vdTextFields = {QStringLiteral("nuConta"), QStringLiteral("nmConta")};
    conta.vdGridFields = {QStringLiteral("nuConta;") + TraduzSemAtalho(QStringLiteral("Código")) + QStringLiteral(";50"),
                          QStringLiteral("nmConta;") + TraduzSemAtalho(QStringLiteral("Nome da Despesa")) + QStringLiteral(";200")};
    conta.vdSQL = {QStringLiteral("SELECT * FROM evdConta"), QStringLiteral("WHERE flOperacao = 'S'"), QStringLiteral("ORDER BY nmConta")};
    seNomeConta->vdSearchFormCaption = Traduz(QStringLiteral("Despesas"));

    ConfiguraPesquisaMaterial(seMaterial);
    const QString campo = RetornaCampoFaseMaterial();
    // When the phase has no field of its own, the name and the 'S' value both go empty, so no
    // phase condition is asked for.
    mrSQLFirebird.RetornaMateriais(seMaterial->Config.vdSQL, campo, campo.isEmpty() ? QString() : QStringLiteral("S"),
                                   QStringLiteral("nmMaterial"), false, inclusao);
    // Phase 0 has its caption taken from phase 1.
    seMaterial->vdSearchFormCaption =
        Traduz(QStringLiteral("Material")) + QStringLiteral(" - ") + RetornaNomeFase(cdFase == 0 ? 1 : cdFase);
    // the integrator's screen control may deny inclusions in the material registration
    bool inclui = PodeAbrirFormulario(QStringLiteral("fmrCadMaterialIAE")), altera = true;
    if (conexao && inclui) RetornaPermissaoTela(*conexao, QStringLiteral("fmrCadMaterialIAE"), inclui, altera);
    // An empty form name leaves the lookup with no registration form to open when inclusion is
    // denied.
    seMaterial->SetvdFormName(inclui ? QStringLiteral("fmrCadMaterialIAE") : QString());

    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    // Comes after the base preparation, so that integrity entries set there do not remain for
    // operation 'E'.
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity.clear();
    if (cdFase == 7 || cdFase == 9) {
        seMaterial->vdSearchFormCaption = Traduz(QStringLiteral("Material"));
        if (inclusao) {
            // The farm has one fixed lot for each of these phases. The query is narrowed to it
            // before the lookup by code, and the hidden control then holds the lot that GravaDados
            // reads.
            const qint64 fixo = LoteFixoFaseMaterial(cdFase, vdAplicacao.GetEmpresa().toLongLong());
            mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, QString::number(fixo), QString::number(cdFase), {}, {}, true, 3);
            seLote->PesquisaCodigo(QString::number(fixo));
        }
        encolhe();
    }
    // Only an empty date gets today's; a date already entered is kept for the next entry, as
    // LimpaCampos does not clear it either.
    if (inclusao && !daLancamento->GetData().isValid()) daLancamento->SetData(HojePrograma());
}

void TfmrLancMaterial::PreencheCampos() {
    const QString chave = PegaValorChave();
    if (chave.isEmpty()) return;
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT * FROM emrLancamentoMaterial WHERE cdLancamentoMaterial = ") + TmrCustomSQL::CodigoSQL(chave);
    q.Open();
    if (q.IsEmpty()) return;
    const auto texto = [&q](const char* nome) {
        const TvdField f = q.FieldByName(QString::fromLatin1(nome));
        return f.IsNull() ? QString() : f.AsString().trimmed();
    };
    if (const QString m = texto("cdMaterial"); !m.isEmpty()) seMaterial->PesquisaCodigo(m);
    // isHidden() tells whether the control was hidden explicitly, so the test also works before
    // the form itself is on screen.
    if (const QString l = texto("cdLote"); !l.isEmpty() && !seLote->isHidden()) seLote->PesquisaCodigo(l);
    if (!q.FieldByName(QStringLiteral("dtLancamento")).IsNull()) daLancamento->SetData(q.FieldByName(QStringLiteral("dtLancamento")).AsDate());
    // The quantity is shown without its sign: a stored -12 appears as 12.
    if (!q.FieldByName(QStringLiteral("qtMaterial")).IsNull()) qtMaterial->SetValor(qAbs(q.FieldByName(QStringLiteral("qtMaterial")).AsFloat()));
    // Looked up after the material, so the account stored in the row replaces one brought by the
    // material's current registration.
    if (const QString c = texto("cdConta"); !c.isEmpty()) seNomeConta->PesquisaCodigo(c);
}

void TfmrLancMaterial::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadFase::ValidaCamposObrigatorios();
    ValidaMovimentacaoProdutoFase(seMaterial, QString::number(cdFase), seLote, &qyGeral(), daLancamento, vdAplicacao.GetEmpresa());
}

void TfmrLancMaterial::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    TLancamentoMaterial l;
    l.cdEmpresa = vdAplicacao.GetEmpresa();
    l.cdMaterial = CodigoEscolhido(seMaterial, "cdMaterial");
    l.cdFase = cdFase;
    // In phases 7 and 9 the lot row is hidden but still carries the fixed lot, so being hidden is
    // not enough to leave the lot out. In the other phases with a hidden row, cdLote stays unset.
    if (!seLote->isHidden() || cdFase == 7 || cdFase == 9) l.cdLote = CodigoEscolhido(seLote, "cdLote");
    l.dtLancamento = daLancamento->GetData();
    l.quantidade = qtMaterial->GetValor();
    l.cdConta = CodigoEscolhido(seNomeConta, "cdConta");
    const bool insercao = Operacao() == QLatin1Char('I');
    // Insertion writes with 'I' and the new code; any other operation that gets here writes with
    // 'A' over the existing key.
    GravaLancamentoMaterial(*Ciclo.Conexao(), insercao ? QLatin1Char('I') : QLatin1Char('A'), insercao ? Codigo() : PegaValorChave(), l);
}

void TfmrLancMaterial::LimpaCampos() {
    LimpaAlertas();
    seMaterial->Clear();
    qtMaterial->Clear();
    seNomeConta->Clear();
    // The fixed lot of phases 7 and 9 is set only in PreparaTela; clearing it here would leave the
    // next entry without a lot.
    if (cdFase != 7 && cdFase != 9) seLote->Clear();
}

void TfmrLancMaterial::seMaterialvdAfterLookup() {
    const QString material = CodigoEscolhido(seMaterial, "cdMaterial");
    if (material.isEmpty()) {
        seMaterial->Clear();
        return;
    }
    const TvdField conta = seMaterial->RetornaCampo(QStringLiteral("cdConta"));
    // The account follows the material: one without an account empties the field, so the previous
    // material's account is not saved with it.
    if (!conta.IsNull() && !conta.AsString().trimmed().isEmpty()) seNomeConta->PesquisaCodigo(conta.AsString().trimmed());
    else seNomeConta->Clear();
}

// Prepares the material registration opened from the lookup: the current phase is ticked and
// locked, so the material registered there belongs to the phase being worked on, while the other
// phases start unticked and free.
void TfmrLancMaterial::seMaterialvdOnAfterCreateForm(QWidget* form) {
    eventoOnAfterCreateForm(seMaterial, form);
    auto* cad = qobject_cast<TfmrCadMaterialIAE*>(form);
    if (!cad) return;
    const QList<QPair<TvdBitBtn*, TvdCheckBox*>> fases{{cad->btReproducao, cad->ckReproducao}, {cad->btMaternidade, cad->ckMaternidade},
                                                       {cad->btPreCreche, cad->ckPreCreche},   {cad->btCreche, cad->ckCreche},
                                                       {cad->btRecria, cad->ckRecria},         {cad->btTerminacao, cad->ckTerminacao}};
    const QString campo = RetornaCampoFaseMaterial();
    // Must keep the same order as the pairs above, since the loop matches them by index: flCreche
    // is index 3, as is ckCreche. An empty phase field matches none, and all boxes stay free.
    const QStringList campos{QStringLiteral("flReproducao"), QStringLiteral("flMaternidade"), QStringLiteral("flPreCreche"),
                             QStringLiteral("flCreche"),     QStringLiteral("flRecria"),      QStringLiteral("flTerminacao")};
    for (int i = 0; i < fases.size(); ++i) {
        auto [bt, ck] = fases[i];
        const bool desta = campos[i] == campo;
        ck->SetChecked(desta);
        ck->setEnabled(!desta);
        if (bt) bt->setEnabled(!desta);
    }
}

void TfmrLancMaterial::daLancamentoExit() {
    // Leaving the date by going to Cancel skips the check, so a future date does not hold up
    // someone who is giving up the entry.
    if (btCancelar && btCancelar->hasFocus()) return;
    if (daLancamento->GetData().isValid()) ValidaDataFutura(daLancamento);
}
