#!/usr/bin/env python3
"""Writes the header-only sow cards of the worksheet screen's customer variant into
share/reports: cusMorvathFormMatriz.rtm and cusCarvolinaFormMatriz.rtm, one sow per page, only
the card's header (the rest of the card is printed on the printing shop's preprinted sheet). They
read the rows of the standard sow card (ppGeral: the sow evaluation query of the chosen sows).
Run from the repository's root; the files are kept in git."""
from modelos_comum import NEGRITO, campo, grava, rotulo
import modelos_comum as comum

LARGURA = 190
ALTURA_CARTAO = 256  # the standard one-sow-per-page card: each header starts a preprinted sheet


def par(nome, texto, col, esq, topo, larg_rotulo, larg_campo):
    """A caption in bold and its value beside it."""
    return [rotulo("lb" + nome, texto, esq, topo, larg_rotulo, fonte=NEGRITO),
            campo("db" + nome, col, esq + larg_rotulo, topo, larg_campo, dados="ppGeral")]


def cabecalho():
    comps = [{"tipo": "retangulo", "nome": "rtCabecalho", "esquerda": 0, "topo": 1, "largura": LARGURA, "altura": 30,
              "espessura": 0.3},
             rotulo("lbTituloFicha", "Ficha da Matriz", 2, 2, LARGURA - 4, fonte={"tamanho": 11, "negrito": True},
                    alinhamento="centro")]
    comps += par("Matriz", "Matriz:", "Matriz", 2, 9, 16, 50)
    comps += par("Raca", "Raça:", "nmRaca", 70, 9, 12, 50)
    comps += par("Ciclo", "Ciclo:", "nuCiclos", 135, 9, 14, 20)
    comps += par("Estado", "Estado:", "EstadoReprodutivo", 2, 16, 16, 50)
    comps += par("Grupo", "Grupo:", "nmGrupoCobertura", 70, 16, 14, 60)
    # both columns carry their own caption ("Previsão de parto: ", "Repetição de cio: ")
    comps += [campo("dbPrevParto", "PrevParto", 2, 23, 90, dados="ppGeral"),
              campo("dbRepCio", "RepCio", 96, 23, 90, dados="ppGeral")]
    return comps


for arquivo in ("cusMorvathFormMatriz.rtm", "cusCarvolinaFormMatriz.rtm"):
    modelo = comum.documento("Ficha da Matriz - cabeçalho", "retrato", {
        "cabecalho": {"nome": "BandaCabecalho", "altura": 12, "componentes": []},
        "detalhe": {"nome": "BandaDetalhe", "altura": ALTURA_CARTAO, "componentes": cabecalho()},
        "rodape": {"nome": "BandaRodape", "altura": 12, "componentes": []},
    }, tamanho=9)
    grava(arquivo, modelo, recuo=1)
