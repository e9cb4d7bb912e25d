/*
 * Builds the mating group form, with a name and an observation above the list of the company's
 * groups, and connects it to emrGrupoCobertura. Duplicates and use by matings are tested through
 * functions of their own, GrupoCoberturaDuplicado and GrupoCoberturaUsado; either refusal shows a
 * message and throws EAbortSilencioso. Saving goes straight to GravaGrupoCobertura, while
 * exclusion ends in the base's step.
 */
#include "registrations/TfmrCadGrupoCoberturaIAE.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "registrations/CadGrupoCobertura.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdStaticText.h"

TfmrCadGrupoCoberturaIAE::TfmrCadGrupoCoberturaIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadGrid(parent) {
    setObjectName(QStringLiteral("fmrCadGrupoCoberturaIAE"));
    setWindowTitle(QStringLiteral("Grupo de Cobertura"));
    resize(460, 370);
    // Creates the edit and its label as one row and stores the edit in the member passed by
    // reference. The length also picks the width: the name, 10 characters, gets 120 pixels, and
    // the observation, 30 characters, gets 300.
    auto linha = [&](const char* nomeRotulo, const char* texto, const char* nomeEdit, int tamanho, int y, TvdEdit*& edit) {
        edit = new TvdEdit(vdPanel1);
        edit->setObjectName(QString::fromLatin1(nomeEdit));
        edit->setMaxLength(tamanho);
        auto* s = new TvdStaticText(QString::fromUtf8(texto), vdPanel1);
        s->setObjectName(QString::fromLatin1(nomeRotulo));
        s->SetFocusControl(edit);
        s->setGeometry(10, y, 80, 21);
        edit->setGeometry(92, y, tamanho > 10 ? 300 : 120, 21);
        return s;
    };
    stNome = linha("stNome", "&Nome", "ednmGrupoCobertura", 10, 40, ednmGrupoCobertura);
    stNome->SetvdRequiredField(true);
    stObs = linha("stObs", "&Observação", "edObs", 30, 66, edObs);
    gridDados->AddColumn(QStringLiteral("Codigo"), QStringLiteral("Código"), 45);
    gridDados->AddColumn(QStringLiteral("Nome"), QStringLiteral("Nome"), 260);
    lbTitulo->setText(QStringLiteral("Grupos de cobertura já cadastrados"));
}

void TfmrCadGrupoCoberturaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrGrupoCobertura"));
    SetCampoChave(QStringLiteral("cdGrupoCobertura"));
    CampoNome = QStringLiteral("nmGrupoCobertura");
    ControleNome = ednmGrupoCobertura;
    ControleChave = nullptr;
}

void TfmrCadGrupoCoberturaIAE::AbreDadosCadastrados() {
    // Lets the list be opened before the table information has been set, without setting it twice.
    if (NomeTabela().isEmpty()) SetaInfoTabela();
    qyDados.Close();
    qyDados.SQL().clear();
    qyDados.SQL() << QStringLiteral("SELECT cdGrupoCobertura AS Codigo, nmGrupoCobertura AS Nome FROM emrGrupoCobertura")
                  << QStringLiteral("WHERE cdEmpresa = ") + NumeroSQL(vdAplicacao.GetEmpresa().toDouble(), 0)
                  << QStringLiteral("ORDER BY nmGrupoCobertura");
    qyDados.Open();
}

void TfmrCadGrupoCoberturaIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    ednmGrupoCobertura->setText(dsDadosCad->FieldByName(QStringLiteral("nmGrupoCobertura")).AsString().trimmed());
    const TvdField obs = dsDadosCad->FieldByName(QStringLiteral("Obs"));
    // A NULL observation leaves the edit as it was.
    if (!obs.IsNull()) edObs->setText(obs.AsString().trimmed());
}

void TfmrCadGrupoCoberturaIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadGrid::ValidaCamposObrigatorios();
    // The name is compared within the current company. The operation and the key go along with it,
    // so the test is told which record is being worked on.
    if (GrupoCoberturaDuplicado(*Ciclo.Conexao(), vdAplicacao.GetEmpresa(), ednmGrupoCobertura->text(), Operacao(), PegaValorChave())) {
        ::MensagemErro(msg_eJaCadastrado, {Traduz(QStringLiteral("Grupo de cobertura"))});
        FocaControle(ednmGrupoCobertura);
        throw EAbortSilencioso();
    }
}

void TfmrCadGrupoCoberturaIAE::GravaDados() {
    // No exported-record question for mating groups: the base's step is left out on purpose.
    const QString cd = GravaGrupoCobertura(*Ciclo.Conexao(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(),
                                           vdAplicacao.GetEmpresa(), ednmGrupoCobertura->text(), edObs->text());
    // On insertion the form takes over the code the save returns, which need not be the one passed
    // in, so later calls of Codigo() refer to the stored group. Other operations keep their key.
    if (Operacao() == QLatin1Char('I')) SetCodigo(cd);
}

void TfmrCadGrupoCoberturaIAE::ExcluiDados() {
    // Refused inside the exclusion step: the change-log row written before it rolls back with it
    // and the form stays open.
    if (GrupoCoberturaUsado(*Ciclo.Conexao(), PegaValorChave())) {
        ::MensagemErro(msg_eOperacaoNaoPermitidaP,
                       {Traduz(QStringLiteral("Item não pode ser excluído.\rEstá vinculado a tabela de Coberturas."))});
        // Leaves before the base's ExcluiDados is reached, so the group's own row is not touched.
        throw EAbortSilencioso();
    }
    TfmrFormConfirmarCancelarCadGrid::ExcluiDados();
}
