#pragma once
// The users listing without a window: the active users of the system (code above 0) and,
// for the complete listing, the permission tree of each normal user, with the print events
// its template names.
#include <QString>
#include <memory>

class IConjuntoDados;
class TRelatorio;
class TvdConnection;

struct TDadosListagemUsuarios {
    std::shared_ptr<const IConjuntoDados> usuarios;  // ppGeral
    std::shared_ptr<const IConjuntoDados> itens;     // Itens: cdUsuario and the tree rows; empty when summarised
};
TDadosListagemUsuarios DadosListagemUsuarios(TvdConnection& conexao, const QString& cdSistema, bool completo);
// "vdUsuario.rtm" for the complete listing, "vdListUsuario.rtm" for the summary.
QString ModeloListagemUsuarios(bool completo);
// Binds the permission rows and the events of the templates.
void PreparaListagemUsuarios(TRelatorio& relatorio, const TDadosListagemUsuarios& dados);
