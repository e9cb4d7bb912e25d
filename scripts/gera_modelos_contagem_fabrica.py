#!/usr/bin/env python3
"""Writes the feed mill's stock count template (fabContagemEstoque.rtm) into share/reports:
the count being made (its preview) and the listing of the adjusted items of a period.
Run from the repository root."""
import modelos_comum as comum
from modelos_comum import NEGRITO, campo, grava, rotulo

QTD = "#,##0.000"


def linha(nome, topo, larg=190):
    return comum.linha(nome, 0, topo, larg)


COLUNAS = [  # name, caption, column, left, width, number
    ("Tipo", "Tipo", "Tipo", 2, 20, False),
    ("cdProduto", "Código", "cdProduto", 23, 14, False),
    ("nmProduto", "Produto", "nmProduto", 38, 50, False),
    ("nmGrupo", "Grupo", "nmGrupo", 89, 30, False),
    ("Estoque", "Estoque Atual", "Estoque", 120, 25, True),
    ("Contagem", "Contagem", "Contagem", 146, 21, True),
    ("qtDiferenca", "Diferença", "qtDiferenca", 168, 21, True),
]


def contagem():
    cab = comum.titulo("Acerto de Estoque", 190) + [linha("lnCabecalho", 19)]
    det = []
    for nome, titulo, col, esq, larg, numero in COLUNAS:
        extra = {"alinhamento": "direita"} if numero else {}
        cab.append(rotulo("lb" + nome, titulo, esq, 21, larg, fonte=NEGRITO, **extra))
        c = campo("ppDB" + nome, col, esq, 0, larg, **extra)
        if numero:
            c["formato"] = QTD
        if nome == "Tipo":
            c["aoObterTexto"] = "eventoTipoProduto"
        det.append(c)
    cab.append(linha("lnColunas", 27))
    sumario = [linha("lnSumario", 1), rotulo("lbLegenda", "", 2, 3, 186, 10, aoImprimir="eventoLegenda")]
    return comum.modelo("Acerto de Estoque", {"nome": "BandaCabecalho", "altura": 29, "componentes": cab},
                        {"nome": "BandaDetalhe", "altura": 5, "componentes": det}, "retrato",
                        {"nome": "BandaSumario", "altura": 14, "componentes": sumario})


grava("fabContagemEstoque.rtm", contagem())
