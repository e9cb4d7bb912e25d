/*
 * Gathers the rows for the printed users listing and wires the template events that shape them.
 * DadosListagemUsuarios reads the users and, for the complete listing, one row per access item of
 * each normal user, tied to its owner by cdUsuario. ModeloListagemUsuarios picks the template, and
 * PreparaListagemUsuarios binds the item rows and decides what shows on each. The user rows are
 * not bound here.
 */
#include "registrations/ListagemUsuarios.h"

#include "core/db/vdConnection.h"
#include "core/sql/Usuarios.h"
#include "registrations/CadUsuario.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"

#include <QSqlQuery>
#include <QSqlRecord>

TDadosListagemUsuarios DadosListagemUsuarios(TvdConnection& conexao, const QString& cdSistema, bool completo) {
    TDadosListagemUsuarios d;
    QSqlQuery q = conexao.Executa(SQLSelectUsuarios(cdSistema, {}, {}, {}, QStringLiteral("S")));
    auto usuarios = ConjuntoDaConsulta(q);
    d.usuarios = usuarios;
    if (!completo) return d;
    const QStringList colunas{QStringLiteral("cdUsuario"), QStringLiteral("nmNivel3"), QStringLiteral("nmNivel2"),
                              QStringLiteral("nmNivel1"),  QStringLiteral("deItemAcesso"), QStringLiteral("flPermissao"),
                              QStringLiteral("TipoNivel")};
    // Rows are filled by position, so each one must hold its values in the order of colunas.
    auto itens = std::make_shared<TConjuntoDadosMemoria>(colunas);
    const TTermosItemAcesso termos = TermosItemAcessoGranja();
    for (int i = 0; i < usuarios->NumLinhas(); ++i) {
        // Super users have every item: only normal users carry a tree.
        if (usuarios->Valor(i, QStringLiteral("flStatus")).toString().trimmed() != QLatin1String("0")) continue;
        const QVariant cd = usuarios->Valor(i, QStringLiteral("cdUsuario"));
        QSqlQuery a = SelectArvoreAcesso(conexao, cd.toString());
        while (a.next()) {
            QVariantList linha{cd};
            for (int c = 1; c < colunas.size(); ++c) {
                // Looked up by name, so the column order of the access query does not matter.
                const QVariant v = a.value(a.record().indexOf(colunas.at(c)));
                // Names and items in the farm's words, as the users screen shows them.
                linha << (c <= 4 && !v.isNull() ? QVariant(TraduzItemAcesso(v.toString().trimmed(), termos)) : v);
            }
            // Columns 1 to 4, the level names and the item, are translated; the permission and
            // TipoNivel stay raw because the print events compare them.
            itens->AdicionaLinha(linha);
        }
    }
    d.itens = itens;
    return d;
}

QString ModeloListagemUsuarios(bool completo) {
    return completo ? QStringLiteral("vdUsuario.rtm") : QStringLiteral("vdListUsuario.rtm");
}

void PreparaListagemUsuarios(TRelatorio& r, const TDadosListagemUsuarios& dados) {
    // The summary has no item rows, so an empty set stands in and "Itens" is bound either way.
    r.DefineDados(QStringLiteral("Itens"), dados.itens ? dados.itens : std::make_shared<TConjuntoDadosMemoria>());
    r.RegistraEventoTexto(QStringLiteral("eventoClassificacao"), [](TComponenteImpresso&, QString& texto) {
        texto = texto.trimmed() == QLatin1String("0") ? QStringLiteral("Normal") : QStringLiteral("Super");
    });
    r.RegistraEventoBanda(QStringLiteral("eventoBandaItens"), [](TBandaImpressa& b) {
        // The same flStatus test that decided which users got item rows, here on the user being
        // printed.
        b.visivel = b.contexto.ValorCorrente(QStringLiteral("ppGeral"), QStringLiteral("flStatus")).toString().trimmed() ==
                    QLatin1String("0");
    });
    // A blank TipoNivel converts to 0. A row of type 1 shows the group header and the first check;
    // type 2 shows only the second check.
    const auto nivel = [](const TComponenteImpresso& c) { return c.Valor(QStringLiteral("TipoNivel")).toInt(); };
    r.RegistraEvento(QStringLiteral("eventoNivel4"), [nivel](TComponenteImpresso& c) { c.visivel = nivel(c) == 0; });
    r.RegistraEvento(QStringLiteral("eventoCabecalhoGrupo"), [nivel](TComponenteImpresso& c) { c.visivel = nivel(c) != 2; });
    r.RegistraEvento(QStringLiteral("eventoCheck1"), [nivel](TComponenteImpresso& c) { c.visivel = nivel(c) == 1; });
    r.RegistraEvento(QStringLiteral("eventoCheck2"), [nivel](TComponenteImpresso& c) { c.visivel = nivel(c) == 2; });
    r.RegistraEventoTexto(QStringLiteral("eventoPermissao"), [](TComponenteImpresso&, QString& texto) {
        texto = texto.trimmed() == QLatin1String("S") ? QStringLiteral("[X]") : QStringLiteral("[  ]");
    });
}
