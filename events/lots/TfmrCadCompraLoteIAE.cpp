/*
 * Purchase form for a lot, built on the shared purchase and sale form. It adds the average age and
 * the birth date and keeps them in step: leaving either field, or the movement date, recalculates
 * one from the other and then checks the age against the configured limits. Only the birth date
 * goes into the movement's values here; the age is worked out again when a movement is loaded.
 */
#include "events/lots/TfmrCadCompraLoteIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/LimitesValidacao.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"

#include <QLabel>

namespace {
const TLimiteLido kIdadeMediaCompra{{QStringLiteral("fmrCadCompraLoteIAE")}, {3, 4, 5, 6}, QStringLiteral("IdadeMedia")};
}  // namespace

TfmrCadCompraLoteIAE::TfmrCadCompraLoteIAE(QWidget* parent) : TfmrCadCompraVendaBaseIAE(parent) {
    setObjectName(QStringLiteral("fmrCadCompraLoteIAE"));
    setWindowTitle(QStringLiteral("Compra"));
    IdadeMedia = CriaNumero(vdPanel1, "IdadeMedia", 0, 70, 4);
    IdadeMedia->SetvdSufix(QStringLiteral("dias"));
    stIdadeMedia = AdicionaLinha("stIdadeMedia", QStringLiteral("Idade média"), IdadeMedia);
    stIdadeMedia->vdGenero = geFeminino;
    stIdadeMedia->SetvdRequiredField(true);
    daNascimento = CriaControle<TvdDate>(vdPanel1, "daNascimento", 100);
    stNascimento = AdicionaLinha("stNascimento", QStringLiteral("&Data de nascimento"), daNascimento);
    stNascimento->vdGenero = geFeminino;
    // The field is passed along because it decides which value is the source and which is
    // recalculated.
    IdadeMedia->OnExit = [this](QObject*) { IdadeMediaExit(IdadeMedia); };
    daNascimento->OnExit = [this](QObject*) { IdadeMediaExit(daNascimento); };
}

void TfmrCadCompraLoteIAE::FormCreate() {
    TfmrCadCompraVendaBaseIAE::FormCreate();
    lbSaldo->move(lbSaldo->x() + 22, lbSaldo->y());
}

void TfmrCadCompraLoteIAE::PreparaTela() {
    GaranteCriacao();
    // Set before the base prepares the screen, since the base picks the invoice type from it.
    TipoMovimento = QLatin1Char('C');
    NomeOperacao = Traduz(QStringLiteral("Compra"));
    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, QStringLiteral("S"));
    entidade.vdFormName = QStringLiteral("fmrCadEntidadeIAE");
    entidade.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Fornecedores"));
    // Applied before the base call, which blanks the entity form name when that form may not be
    // opened.
    AplicaPresetPesquisa(seEntidade, entidade);
    // Phase 9 always includes the hospital and phase 7 never does; the other phases follow the
    // farm's setting.
    const bool hospital = cdFase == 9 || (cdFase != 7 && ContextoGranja.flHospital == QLatin1String("V"));
    const QString fase = QString::number(cdFase);
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    // A new purchase in phase 3 asks for situations "A,3"; an edit or deletion passes the stored
    // lot instead.
    if (Operacao() == QLatin1Char('I'))
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, fase, QStringLiteral("A,") + fase, {}, hospital, 0);
    else
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, LoteArmazenado(), fase, {}, {}, hospital, 0);
    TfmrCadCompraVendaBaseIAE::PreparaTela();
    // a new farm buys into a lot it has not made yet: the lot's "+" makes it here
    if (Operacao() == QLatin1Char('I')) seLote->SetvdFormName(QStringLiteral("fmrCadLoteIAE"));
    PosicionaLocalizacaoLote();
}

void TfmrCadCompraLoteIAE::PreencheCampos() {
    TfmrCadCompraVendaBaseIAE::PreencheCampos();
    if (Armazenado.cdMovAnimais.isEmpty()) return;
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT dtNascimento FROM emrMovAnimais WHERE cdMovAnimais = ") +
                          TmrCustomSQL::CodigoSQL(Armazenado.cdMovAnimais)};
    q.Open();
    // A missing row and a null column both give an invalid date, which leaves the two fields
    // alone.
    const QDate nascimento = q.IsEmpty() || q.Fields(0).IsNull() ? QDate() : q.Fields(0).AsDate();
    q.Close();
    if (!nascimento.isValid()) return;
    daNascimento->SetData(nascimento);
    // Born on 1 March and moved on 22 March gives 21 days.
    if (Armazenado.dtMovimentacao.isValid()) IdadeMedia->SetValor(double(nascimento.daysTo(Armazenado.dtMovimentacao)));
}

void TfmrCadCompraLoteIAE::IdadeMediaExit(QWidget* origem) {
    if (saindoParaCancelar()) return;
    const QDate data = daMovimentacao->GetData();
    if (!data.isValid()) return;
    // From the age, 21 days and a movement on 22 March give 1 March as birth date; an empty or
    // negative age changes nothing. From the birth date or the movement date, the birth date stays
    // and the age is recalculated.
    if (origem == IdadeMedia) {
        if (!IdadeMedia->text().trimmed().isEmpty() && IdadeMedia->GetValorInteiro() >= 0)
            daNascimento->SetData(data.addDays(-IdadeMedia->GetValorInteiro()));
    } else if (daNascimento->GetData().isValid()) {
        IdadeMedia->SetValor(double(daNascimento->GetData().daysTo(data)));
    }
    // A deletion skips the limits. PosicionaParametro has to succeed first, because the limits are
    // read from the record it leaves in qyParam.
    if (Operacao() != QLatin1Char('E') && !IdadeMedia->text().trimmed().isEmpty() && PosicionaParametro(kIdadeMediaCompra)) {
        ValidaLimitesEdicao(LimitesDoRegistro(qyParam), IdadeMedia, stIdadeMedia, IdadeMedia->GetValor(),
                            Traduz(QStringLiteral("Idade média")), QStringLiteral("dias"), 2);
    }
}

void TfmrCadCompraLoteIAE::daMovimentacaoExit() {
    if (saindoParaCancelar()) return;
    const QDate data = daMovimentacao->GetData();
    // A birth date after the movement would give a negative age, so it is dropped and rebuilt from
    // the age. With 21 days, a movement moved back to 5 May gives 14 April.
    if (data.isValid() && daNascimento->GetData().isValid() && daNascimento->GetData() > data) {
        daNascimento->clear();
        IdadeMediaExit(IdadeMedia);
    }
    TfmrCadCompraVendaBaseIAE::daMovimentacaoExit();
    IdadeMediaExit(daMovimentacao);
}

void TfmrCadCompraLoteIAE::ValidaCamposObrigatorios() {
    TfmrCadCompraVendaBaseIAE::ValidaCamposObrigatorios();
    // Passing the age makes it the source on confirmation: the birth date is rewritten from it,
    // and the limits are checked even if the user never left the field.
    IdadeMediaExit(IdadeMedia);
}

void TfmrCadCompraLoteIAE::PegaValoresMovimento(TValoresMovimento& v) {
    TfmrCadCompraVendaBaseIAE::PegaValoresMovimento(v);
    if (daNascimento->GetData().isValid()) v.dtNascimento = daNascimento->GetData();
}

void TfmrCadCompraLoteIAE::LimpaCampos() {
    TfmrCadCompraVendaBaseIAE::LimpaCampos();
    IdadeMedia->Clear();
    daNascimento->clear();
}
