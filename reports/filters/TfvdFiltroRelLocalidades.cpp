/*
 * Sets up four filter dialogs and prints the listing that each one describes. The constructors
 * place their lookups around the inherited ordering group, and nothing is queried for the listing
 * until ExecutaRelatorio reads the controls. There codigo turns each lookup into a key, a
 * statement is built from the keys and the ordering index, and imprime runs it on the form's
 * connection and passes the rows to a report layout. The country listing has no lookup and gets
 * its rows through vdCustomSQL.Seek instead.
 */
#include "reports/filters/TfvdFiltroRelLocalidades.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/ListasEntidades.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Traduz.h"
#include "reportengine/ConjuntoDados.h"
#include "reports/filters/TfmrFiltroRelCadastros.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/util/FormHelpers.h"

#include <QSqlQuery>

namespace {

// Without a vdPanel1 the form itself becomes the parent, so the controls still belong to a widget
// that deletes them.
QWidget* painel(TfvdFormFiltroRelBase2002& f) { return f.vdPanel1 ? f.vdPanel1 : &f; }

// Only the operation label goes through Traduz here; the window title receives the caption as
// given.
void titulo(TfvdFormFiltroRelBase2002& f, const char* nome, const QString& caption) {
    f.setObjectName(QLatin1String(nome));
    f.setWindowTitle(caption);
    f.stOperacaoTela->setText(Traduz(caption));
}

// A lookup of one locality table under its label, on the form's connection.
TvdSearch* pesquisa(TfvdFormFiltroRelBase2002& f, const char* nome, const QString& rotulo, int topo, const QString& caption,
                    const QString& chave, const QString& campoNome, const QString& tabela, const QStringList& ordem) {
    auto* s = new TvdSearch(painel(f));
    s->setObjectName(QLatin1String(nome));
    s->setGeometry(90, topo, 260, 21);
    auto* l = new TvdLabel(rotulo, painel(f));
    // The label's name swaps the two-letter prefix of the lookup for "st": "sePaisEst" gives
    // "stPaisEst".
    l->setObjectName(QStringLiteral("st") + QLatin1String(nome).mid(2));
    l->setGeometry(14, topo + 2, 74, 18);
    l->SetFocusControl(s);
    // The key column handed over here is the one codigo asks for by name when the report runs, so
    // a renamed column has to change in both places.
    ConfiguraPesquisa(s, caption, chave, {chave + QStringLiteral(";Código;50"), campoNome + QStringLiteral(";Nome;200")}, ordem,
                      {campoNome}, {chave, campoNome}, tabela);
    // The lookup reads the same connection that imprime uses, so the keys offered come from the
    // database being listed.
    s->SetvdConnection(&f.Base().Conexao());
    return s;
}

// The key of the chosen row; empty when the lookup is.
QString codigo(TvdSearch* s, const char* campo) {
    // The text decides: blanks alone count as no choice, and RetornaCampo is then not called.
    return s->text().trimmed().isEmpty() ? QString() : s->RetornaCampo(QLatin1String(campo)).AsString().trimmed();
}

void imprime(TfvdFormFiltroRelBase2002& f, const QStringList& sql, const QString& arquivo) {
    // The pieces are joined by line breaks, so the last word of one cannot run into the first word
    // of the next.
    QSqlQuery q = f.Base().Conexao().Executa(sql.join(QLatin1Char('\n')));
    f.Base().ImprimeDataSet(ConjuntoDaConsulta(q), arquivo);
}

}  // namespace

TfvdFiltroRelPais::TfvdFiltroRelPais(QWidget* dono, TvdConnection* conexao) : TfvdFormFiltroRelOrdenarBase2002(dono, conexao) {
    titulo(*this, "fvdFiltroRelPais", QStringLiteral("Listagem de Países"));
    // Starts on the order by name; index 0 is the order by code.
    rgOrdenarPor->SetItemIndex(1);
    AjustaAlturaFiltro(*this, 155);
}

void TfvdFiltroRelPais::ExecutaRelatorio() {
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    // Any index other than 0 means by name, and that includes a group with nothing chosen.
    const bool porCodigo = rgOrdenarPor->ItemIndex() == 0;
    TvdQuery q(&Base().Conexao());
    // The other column goes second as the tie-breaker, so countries with equal names follow their
    // codes.
    vdCustomSQL.Seek(q, QStringLiteral("evdPais"),
                     porCodigo ? QStringList{QStringLiteral("cdPais"), QStringLiteral("nmPais")}
                               : QStringList{QStringLiteral("nmPais"), QStringLiteral("cdPais")},
                     {QStringLiteral("*")}, {}, {});
    Base().ImprimeDataSet(ConjuntoDaConsulta(q), QStringLiteral("vdPais.rtm"));
}

TfvdFiltroRelEstado::TfvdFiltroRelEstado(QWidget* dono, TvdConnection* conexao) : TfvdFormFiltroRelOrdenarBase2002(dono, conexao) {
    titulo(*this, "fvdFiltroRelEstado", QStringLiteral("Listagem de Estados"));
    rgOrdenarPor->SetItemIndex(1);
    sePaisEst = pesquisa(*this, "sePaisEst", QStringLiteral("País"), 108, QStringLiteral("Países"), QStringLiteral("cdPais"),
                         QStringLiteral("nmPais"), QStringLiteral("evdPais"), {QStringLiteral("nmPais")});
    // Thirty more than the country dialog, which makes room for the single lookup row.
    AjustaAlturaFiltro(*this, 185);
}

void TfvdFiltroRelEstado::ExecutaRelatorio() {
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    // With no country chosen the key is an empty string. The ordering index is passed as it
    // stands, so the order of the radio items must match what the SQL builder expects.
    imprime(*this, ListaSQL::SQLSelectUFPais(codigo(sePaisEst, "cdPais"), rgOrdenarPor->ItemIndex()), QStringLiteral("vdEstado.rtm"));
}

TfvdFiltroRelMunicipio::TfvdFiltroRelMunicipio(QWidget* dono, TvdConnection* conexao)
    : TfvdFormFiltroRelOrdenarBase2002(dono, conexao) {
    titulo(*this, "fvdFiltroRelMunicipio", QStringLiteral("Listagem de Municípios"));
    rgOrdenarPor->SetItemIndex(1);
    seUF = pesquisa(*this, "seUF", QStringLiteral("Estado"), 108, QStringLiteral("Estados"), QStringLiteral("cdUF"),
                    QStringLiteral("nmUF"), QStringLiteral("evdUF"), {QStringLiteral("nmUF")});
    // The lookup rows are 28 apart (108, then 136), and a third one would continue at 164.
    sePais = pesquisa(*this, "sePais", QStringLiteral("País"), 136, QStringLiteral("Países"), QStringLiteral("cdPais"),
                      QStringLiteral("nmPais"), QStringLiteral("evdPais"), {QStringLiteral("nmPais")});
    AjustaAlturaFiltro(*this, 215);
}

void TfvdFiltroRelMunicipio::ExecutaRelatorio() {
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    // The country goes before the state here, the reverse of their order on the form. Both are
    // strings, so swapping them would still compile.
    imprime(*this, ListaSQL::SQLSelectMunicipiosEstado(codigo(sePais, "cdPais"), codigo(seUF, "cdUF"), rgOrdenarPor->ItemIndex()),
            QStringLiteral("vdMunicipio.rtm"));
}

TfvdFiltroRelEntidade::TfvdFiltroRelEntidade(QWidget* dono, TvdConnection* conexao)
    : TfvdFormFiltroRelOrdenarBase2002(dono, conexao) {
    titulo(*this, "fvdFiltroRelEntidade", QStringLiteral("Listagem de Clientes/Fornecedores"));
    rgOrdenarPor->SetItemIndex(1);
    // The ordering group is moved to end at 92 (40 + 52), which lets the person type group start
    // at 98 and end at 150, above the first lookup at 160.
    rgOrdenarPor->setGeometry(12, 40, 350, 52);
    rgPessoa = new TvdRadioGroup(painel(*this));
    rgPessoa->setObjectName(QStringLiteral("rgPessoa"));
    rgPessoa->SetCaption(QStringLiteral(" Tipo "));
    rgPessoa->SetItems({QStringLiteral("Pessoa &física"), QStringLiteral("Pessoa &jurídica"), QStringLiteral("&Ambos")});
    rgPessoa->SetColumns(3);
    // Starts on both person types, which puts no restriction on the type.
    rgPessoa->SetItemIndex(2);
    rgPessoa->setGeometry(12, 98, 350, 52);
    sePaisEnt = pesquisa(*this, "sePaisEnt", QStringLiteral("&País"), 160, QStringLiteral("Países"), QStringLiteral("cdPais"),
                         QStringLiteral("nmPais"), QStringLiteral("evdPais"), {QStringLiteral("nmPais")});
    seUFEnt = pesquisa(*this, "seUFEnt", QStringLiteral("&UF"), 188, QStringLiteral("Estado/UF"), QStringLiteral("cdUF"),
                       QStringLiteral("nmUF"), QStringLiteral("evdUF"), {QStringLiteral("nmUF")});
    // Names can repeat among municipalities, so the code settles the order of equal ones.
    seMunicipio = pesquisa(*this, "seMunicipio", QStringLiteral("&Município"), 216, QStringLiteral("Municípios"),
                           QStringLiteral("cdMunicipio"), QStringLiteral("nmMunicipio"), QStringLiteral("evdMunicipio"),
                           {QStringLiteral("nmMunicipio"), QStringLiteral("cdMunicipio")});
    AjustaAlturaFiltro(*this, 295);
}

QStringList TfvdFiltroRelEntidade::CarregaEntidades() {
    const int p = rgPessoa->ItemIndex();
    // Item 0 gives "1" and item 1 gives "2"; "Ambos" and an empty choice both give an empty type.
    const QString tipo = p == 0 ? QStringLiteral("1") : p == 1 ? QStringLiteral("2") : QString();
    return ListaSQL::SQLSelectEntidadeLocalidade(codigo(sePaisEnt, "cdPais"), codigo(seUFEnt, "cdUF"), codigo(seMunicipio, "cdMunicipio"),
                                                 tipo, {}, rgOrdenarPor->ItemIndex());
}

// The statement comes from the virtual CarregaEntidades, so a subclass can change which entities
// are listed and keep this printing and layout.
void TfvdFiltroRelEntidade::ExecutaRelatorio() {
    // No printer check here: the listing goes straight to the chosen destination.
    imprime(*this, CarregaEntidades(), QStringLiteral("vdEntidade.rtm"));
}
